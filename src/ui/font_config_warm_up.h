#pragma once

#include <thread>

namespace zenthoria::ui {

// Fontconfig reads its configuration files and font caches the first time any font is asked
// for, which takes longer than anything else before the board's first paint. Started before the
// application object, that reading overlaps connecting to the display. Wait() (or the
// destructor) returns once it is done; asking Qt for a font before then would read it twice.
class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

  private:
    std::thread reading_;
};

}  // namespace zenthoria::ui
