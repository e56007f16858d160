#pragma once

#include <thread>

namespace zenthoria::ui {

// Starts the system's font lookup (fontconfig reading its configuration and font caches) on a
// worker thread. The toolkit would do it on the GUI thread when it first needs a font; started
// before the toolkit, which keeps the GUI thread busy for a while and a core idle, it is done by
// then. The toolkit finds it started and goes on from there.
class FontLookupWarmUp {
  public:
    FontLookupWarmUp();
    ~FontLookupWarmUp();
    FontLookupWarmUp(const FontLookupWarmUp&) = delete;
    FontLookupWarmUp& operator=(const FontLookupWarmUp&) = delete;

    // Returns once the font lookup is ready.
    void Wait();

  private:
    std::thread starting_;
};

}  // namespace zenthoria::ui
