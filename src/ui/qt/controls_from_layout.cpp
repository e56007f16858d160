#include "ui/qt/controls_from_layout.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "ui/common/window_scale.h"
#include "ui/qt/layout_drawn_controls.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/window_frame.h"

namespace zenthoria::ui {
namespace {

using layout::Background;
using layout::ControlKind;
using layout::ControlLayout;
using layout::TextColour;

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A button reads a single "&" as an accelerator mark; the layout's texts have none.
QString ButtonText(std::string_view text) {
    return Text(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QColor Colour(layout::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void ApplyColours(QWidget& widget, const ControlLayout& control) {
    QPalette palette = widget.palette();
    if (control.textColour == TextColour::White) {
        palette.setColor(QPalette::WindowText, Colour(layout::kWhite));
    }
    if (control.background == Background::LabelBlue) {
        palette.setColor(QPalette::Window, Colour(layout::kLabelBlue));
    }
    widget.setPalette(palette);
}

QLabel* MakeLabel(QWidget& parent, const ControlLayout& control) {
    auto* label = new LayoutLabel(Text(control.text), &parent);
    label->setTextFormat(Qt::PlainText);
    if (control.background != Background::Transparent) {
        label->setAutoFillBackground(true);
        // Opaque labels break their lines at word boundaries, each centred, from the top.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QFrame* MakePanel(QWidget& parent) {
    auto* panel = new QFrame(&parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

QWidget* MakeControl(QWidget& parent, const ControlLayout& control) {
    switch (control.kind) {
        case ControlKind::Label:
            return MakeLabel(parent, control);
        case ControlKind::PushButton:
            return new LayoutPushButton(ButtonText(control.text), &parent);
        case ControlKind::Panel:
            return MakePanel(parent);
        case ControlKind::RadioButton:
            return new LayoutRadioButton(ButtonText(control.text), control.wrapsText, &parent);
        case ControlKind::Picture:
            return new PictureFrame(&parent);
    }
    return nullptr;
}

// The control at its scaled place. One that draws itself at its layout size is told that size:
// for a control sized to its text, the size its text takes in the layout's font.
void Place(QWidget& widget, const ControlLayout& control, double scale) {
    auto* drawn = dynamic_cast<LayoutDrawn*>(&widget);
    layout::Rect layoutPlace = control.place;
    if (control.sizedToText) {
        const QSize textSize = widget.sizeHint();
        layoutPlace.width = textSize.width();
        layoutPlace.height = textSize.height();
    }
    if (drawn != nullptr) {
        drawn->SetLayoutSize(QSize(layoutPlace.width, layoutPlace.height));
    }
    const layout::Rect place = Scaled(layoutPlace, scale);
    widget.setGeometry(place.left, place.top, place.width, place.height);
}

// Tab reaches a group of radio buttons at its selected button only.
void MakeSelectedRadioTheTabStop(const std::vector<QRadioButton*>& group) {
    if (group.empty()) {
        return;
    }
    const auto update = [group] {
        for (QRadioButton* radio : group) {
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    for (QRadioButton* radio : group) {
        QObject::connect(radio, &QRadioButton::toggled, radio, update);
    }
    update();
}

std::vector<const ControlLayout*> InTabOrder(const layout::WindowLayout& windowLayout,
                                             std::string_view parent) {
    std::vector<const ControlLayout*> ordered;
    for (const ControlLayout& control : windowLayout.controls) {
        if (control.parent == parent && control.tabOrder >= 0) {
            ordered.push_back(&control);
        }
    }
    std::ranges::stable_sort(ordered, {}, &ControlLayout::tabOrder);
    return ordered;
}

// The focus chain: the window's controls in their tab order, each panel replaced by its own
// controls in theirs.
void ChainFocus(QWidget& window, const layout::WindowLayout& windowLayout) {
    std::vector<QWidget*> chain;
    for (const ControlLayout* control : InTabOrder(windowLayout, {})) {
        if (control->kind != ControlKind::Panel) {
            chain.push_back(Control<QWidget>(window, control->name));
            continue;
        }
        std::vector<QRadioButton*> group;
        for (const ControlLayout* inner : InTabOrder(windowLayout, control->name)) {
            chain.push_back(Control<QWidget>(window, inner->name));
            if (auto* radio = Control<QRadioButton>(window, inner->name)) {
                group.push_back(radio);
            }
        }
        MakeSelectedRadioTheTabStop(group);
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    if (!chain.empty()) {
        chain.front()->setFocus();
    }
}

}  // namespace

WindowPlacement BuildFromLayout(QWidget& window, const layout::WindowLayout& windowLayout) {
    for (const ControlLayout& control : windowLayout.controls) {
        QWidget* parent =
            control.parent.empty() ? &window : Control<QWidget>(window, control.parent);
        QWidget* widget = MakeControl(*parent, control);
        widget->setObjectName(Text(control.name));
        ApplyColours(*widget, control);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setChecked(control.selected);
        }
        if (!control.enabled) {
            widget->setEnabled(false);
            // A disabled control lets presses through to what lies beneath it, as the window
            // system does with disabled controls.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (control.kind != ControlKind::Picture) {
            // A press on a control belongs to the control, never to the board beneath it.
            widget->setAttribute(Qt::WA_NoMousePropagation);
        }
    }
    const WindowPlacement placement = PlaceOnScreen(windowLayout.clientSize);
    FitToPlacement(window, windowLayout, placement);
    ChainFocus(window, windowLayout);
    return placement;
}

void FitToPlacement(QWidget& window, const layout::WindowLayout& windowLayout,
                    const WindowPlacement& placement) {
    SetUpGameWindow(window, windowLayout.name, placement, windowLayout.font.pixelSize);
    for (const ControlLayout& control : windowLayout.controls) {
        QWidget* widget = Control<QWidget>(window, control.name);
        // The controls draw in the layout's font at its own size, scaled with them (see
        // LayoutDrawn); only the window's own font follows the scale.
        widget->setFont(TahomaFont(
            control.font.pixelSize > 0 ? control.font.pixelSize : windowLayout.font.pixelSize,
            control.font.pixelSize > 0 ? control.font.bold : windowLayout.font.bold));
        Place(*widget, control, placement.scale);
    }
}

}  // namespace zenthoria::ui
