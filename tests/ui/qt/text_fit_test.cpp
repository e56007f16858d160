// Every text of both windows, measured as the windows lay it out and wrap it with the embedded
// fonts: a text that fits its control at the layout's own size fits it at every larger scale too,
// since the fonts never grow faster than the controls.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_window.h"
#include "ui/qt/reward_window.h"
#include "ui/qt/wrapping_radio_button.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

// How a text lies in its control: the rectangle it is drawn in, and the one it takes.
struct TextPlace {
    QRect area;
    QRect taken;

    bool Fits() const { return area.contains(taken); }
};

QRect Taken(const QWidget& control, const QRect& area, Qt::Alignment alignment, int wrap,
            const QString& text) {
    return control.fontMetrics().boundingRect(
        area, static_cast<int>(alignment.toInt()) | wrap | Qt::TextShowMnemonic, text);
}

QStyleOptionButton ButtonOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return option;
}

// Where the control draws its text, as its style lays it out, and what the text takes there.
std::optional<TextPlace> PlaceOfText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect area = label->contentsRect();
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        return TextPlace{area, Taken(control, area, label->alignment(), wrap, label->text())};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        // One line, centred in the bevel's inside.
        const QStyleOptionButton option = ButtonOption(*button);
        const QRect area =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return TextPlace{area, Taken(control, area, Qt::AlignCenter, 0, button->text())};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        // Beside the indicator; the wrapping ones break their lines there.
        const QStyleOptionButton option = ButtonOption(*radio);
        const QRect area =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        const int wrap =
            dynamic_cast<const WrappingRadioButton*>(radio) != nullptr ? Qt::TextWordWrap : 0;
        return TextPlace{
            area, Taken(control, area, Qt::AlignLeft | Qt::AlignVCenter, wrap, radio->text())};
    }
    return std::nullopt;
}

std::string Describe(const TextPlace& place) {
    const auto rect = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
               std::to_string(r.x()) + "+" + std::to_string(r.y());
    };
    return "text " + rect(place.taken) + " in " + rect(place.area);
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

    // Each control's text place, by window and control name.
    std::map<std::string, TextPlace> TextPlaces() {
        std::map<std::string, TextPlace> places;
        const std::pair<QWidget*, const layout::WindowLayout*> windows[] = {
            {board_.get(), &layout::BoardWindowLayout()},
            {reward_.get(), &layout::RewardWindowLayout()}};
        for (const auto& [window, windowLayout] : windows) {
            for (const layout::ControlLayout& control : windowLayout->controls) {
                const auto* widget = testing::FindControl<QWidget>(*window, control.name.data());
                if (const std::optional<TextPlace> place = PlaceOfText(*widget)) {
                    places[std::string(windowLayout->name) + "." + std::string(control.name)] =
                        *place;
                }
            }
        }
        return places;
    }

    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

TEST_F(TextFitTest, ATextThatFitsAtTheLayoutsSizeFitsAtEveryLargerScale) {
    LayOutAt(1.0);
    const std::map<std::string, TextPlace> atLayoutSize = TextPlaces();
    ASSERT_EQ(atLayoutSize.size(), 14u) << "every label, push button and radio button";
    for (const auto& [name, place] : atLayoutSize) {
        if (!place.Fits()) {
            // Not the scale's doing: reported, not failed.
            std::cout << "[ note ] " << name
                      << " does not fit at the layout's size: " << Describe(place) << "\n";
        }
    }

    for (const double scale : {1.25, 1.5, 1.75}) {
        LayOutAt(scale);
        for (const auto& [name, place] : TextPlaces()) {
            if (atLayoutSize.at(name).Fits()) {
                EXPECT_TRUE(place.Fits()) << name << " at " << scale << ": " << Describe(place);
            }
        }
    }
}

}  // namespace
}  // namespace zenthoria::ui
