#include "ui/qt/large_allocations.h"

#if __has_include(<malloc.h>)
#include <malloc.h>  // defines __GLIBC__ where it is glibc's
#endif

namespace zenthoria::ui {

void KeepLargeAllocationsMapped() {
#if defined(__GLIBC__)
    // glibc's own starting threshold; setting it explicitly turns its dynamic raise off.
    constexpr int kGlibcDefault = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kGlibcDefault);
#endif
}

}  // namespace zenthoria::ui
