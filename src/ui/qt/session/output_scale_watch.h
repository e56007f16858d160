#pragma once

#include <functional>
#include <memory>

namespace zenthoria::ui {

// Calls `changed` when a Wayland output's scale changes, on the GUI thread. Qt 6.4 tells nothing
// of it when the output's logical size stays the same (a 1920 x 1080 mode at scale 1 becomes
// 3840 x 2160 at scale 2): its screens report only logical sizes. Does nothing on other platforms.
class OutputScaleWatch {
  public:
    explicit OutputScaleWatch(std::function<void()> changed);
    ~OutputScaleWatch();
    OutputScaleWatch(const OutputScaleWatch&) = delete;
    OutputScaleWatch& operator=(const OutputScaleWatch&) = delete;

    struct Outputs;

  private:
    std::unique_ptr<Outputs> outputs_;
};

}  // namespace zenthoria::ui
