#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zenthoria::assets {

// An allocator whose vectors leave new elements uninitialised when given no value. A decoder that
// writes every pixel of a fresh buffer would otherwise first pay for a pass that fills it with
// zeros, over memory that the kernel has just zeroed.
template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
  public:
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() = default;
    template <typename U>
    explicit UninitialisedAllocator(const UninitialisedAllocator<U>& /*other*/) noexcept {}

    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

using PixelWords = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

// A decoded picture: rows top to bottom, one 0xffRRGGBB word a pixel, laid out as
// QImage::Format_RGB32 so a window can draw it without converting.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    PixelWords pixels;
};

}  // namespace zenthoria::assets
