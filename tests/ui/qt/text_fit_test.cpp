// Every text of both windows, drawn as the player sees it: at any scale the window may take, below
// the layout's own size as above it, each text breaks into the lines it has at the layout's size,
// each line lies where it lies there (only scaled), and nothing of it is cut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_window.h"
#include "ui/qt/reward_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

// Where a control's text shows: the pixels in the text's own colour, more like it than like the
// control's background.
class Ink {
  public:
    explicit Ink(QWidget& control) {
        image_ = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPalette::ColorGroup group =
            control.isEnabled() ? QPalette::Active : QPalette::Disabled;
        text_ = control.palette().color(group, control.foregroundRole());
        const QColor background = control.palette().color(group, control.backgroundRole());
        threshold_ = Distance(text_, background) / 2;
    }

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    bool At(int x, int y) const { return Distance(image_.pixelColor(x, y), text_) < threshold_; }

    bool InRow(int y) const {
        for (int x = 0; x < Width(); ++x) {
            if (At(x, y)) {
                return true;
            }
        }
        return false;
    }

    // The first and last column with ink in rows top to bottom (inclusive), if any.
    std::optional<std::pair<int, int>> Columns(int top, int bottom) const {
        std::optional<std::pair<int, int>> columns;
        for (int y = std::max(top, 0); y <= std::min(bottom, Height() - 1); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (At(x, y)) {
                    columns = columns ? std::pair{std::min(columns->first, x),
                                                  std::max(columns->second, x)}
                                      : std::pair{x, x};
                }
            }
        }
        return columns;
    }

  private:
    static int Distance(const QColor& a, const QColor& b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                         std::abs(a.blue() - b.blue())});
    }

    QImage image_;
    QColor text_;
    int threshold_ = 0;
};

// A run of rows with ink: one line of text (with whatever else the control draws beside it).
struct Band {
    int top;
    int bottom;
};

std::vector<Band> Bands(const Ink& ink) {
    std::vector<Band> bands;
    for (int y = 0; y < ink.Height(); ++y) {
        if (!ink.InRow(y)) {
            continue;
        }
        if (!bands.empty() && bands.back().bottom == y - 1) {
            bands.back().bottom = y;
        } else {
            bands.push_back({y, y});
        }
    }
    return bands;
}

// How the control's text at `scale` differs from its text at the layout's size, scaled; empty when
// it does not. Each line is compared in its middle half, which no neighbouring line reaches.
std::string DifferenceFromLayoutSize(const Ink& atLayoutSize, const Ink& scaled, double scale) {
    constexpr double kTolerance = 2.0;  // pixels: glyphs drawn small round their edges apart
    constexpr int kShortestLine = 4;    // rows: the smallest text's x-height
    std::ostringstream difference;
    std::vector<bool> rowInABand(static_cast<std::size_t>(scaled.Height()), false);
    for (const Band& band : Bands(atLayoutSize)) {
        // A line of text where the band is a line at all, not a frame's edge in a like colour.
        // Its faint edges may show more at another size: a layout pixel either side is its own.
        const int from = std::max(0, static_cast<int>(std::floor((band.top - 1) * scale)));
        const int to = std::min(scaled.Height() - 1,
                                static_cast<int>(std::ceil((band.bottom + 2) * scale)) - 1);
        for (int y = from; y <= to; ++y) {
            rowInABand[static_cast<std::size_t>(y)] = true;
        }
        if (band.bottom - band.top + 1 < kShortestLine) {
            continue;
        }
        const double quarter = (band.bottom - band.top + 1) / 4.0;
        const int top = static_cast<int>(std::ceil((band.top + quarter) * scale));
        const int bottom = static_cast<int>(std::floor((band.bottom + 1 - quarter) * scale)) - 1;
        const auto expected = atLayoutSize.Columns(static_cast<int>(std::floor(top / scale)),
                                                   static_cast<int>(std::ceil(bottom / scale)));
        const auto seen = scaled.Columns(top, bottom);
        if (!seen) {
            difference << "no line at rows " << top << "-" << bottom << "; ";
        } else if (expected &&
                   (std::abs(seen->first - expected->first * scale) > kTolerance ||
                    std::abs(seen->second + 1 - (expected->second + 1) * scale) > kTolerance)) {
            difference << "the line at rows " << top << "-" << bottom << " spans columns "
                       << seen->first << "-" << seen->second << " instead of about "
                       << expected->first * scale << "-" << (expected->second + 1) * scale - 1
                       << "; ";
        }
    }
    for (int y = 0; y < scaled.Height(); ++y) {
        if (!rowInABand[static_cast<std::size_t>(y)] && scaled.InRow(y)) {
            difference << "text at row " << y << " where the layout has none; ";
            break;
        }
    }
    return difference.str();
}

class TextFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = std::make_unique<BoardWindow>(settings_.Store(), cues_.Playback());
        reward_ = std::make_unique<RewardWindow>(*board_, settings_.Store());
    }

    // The windows at a scale of the layout, placed where the screen has room for them.
    void LayOutAt(double scale) {
        const layout::Size size = layout::BoardWindowLayout().clientSize;
        board_->FitTo({scale, {0, 0, Scaled(size.width, scale), Scaled(size.height, scale)}});
        reward_->FitOverBoard();
    }

    // The ink of every control that shows a text, by window and control name.
    std::map<std::string, Ink> TextInk() {
        std::map<std::string, Ink> inks;
        const std::pair<QWidget*, const layout::WindowLayout*> windows[] = {
            {board_.get(), &layout::BoardWindowLayout()},
            {reward_.get(), &layout::RewardWindowLayout()}};
        for (const auto& [window, windowLayout] : windows) {
            for (const layout::ControlLayout& control : windowLayout->controls) {
                auto* widget = testing::FindControl<QWidget>(*window, control.name.data());
                if (qobject_cast<const QLabel*>(widget) != nullptr ||
                    qobject_cast<const QAbstractButton*>(widget) != nullptr) {
                    inks.emplace(std::string(windowLayout->name) + "." + std::string(control.name),
                                 Ink(*widget));
                }
            }
        }
        return inks;
    }

    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

TEST_F(TextFitTest, EveryTextKeepsItsLinesAndIsWholeAtEveryScale) {
    LayOutAt(1.0);
    const std::map<std::string, Ink> atLayoutSize = TextInk();
    ASSERT_EQ(atLayoutSize.size(), 14u) << "every label, push button and radio button";
    for (const auto& [name, ink] : atLayoutSize) {
        ASSERT_FALSE(Bands(ink).empty()) << name << " shows its text at the layout's size";
    }

    // From a 1280 x 720 screen at 150 % (about 0.7) to twice the layout's size.
    for (const double scale : {0.7, 0.75, 0.81, 0.9, 0.95, 1.25, 1.5, 1.75, 2.0}) {
        LayOutAt(scale);
        for (const auto& [name, ink] : TextInk()) {
            EXPECT_EQ(DifferenceFromLayoutSize(atLayoutSize.at(name), ink, scale), "")
                << name << " at " << scale;
        }
    }
}

}  // namespace
}  // namespace zenthoria::ui
