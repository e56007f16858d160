#include "ui/qt/disabled_look.h"

#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <utility>
#include <vector>

namespace zenthoria::ui {
namespace {

// Draws a control that is disabled only through its window as an enabled one. Styles look at
// the option's enabled state besides its colours (a push button's frame, for one).
class LookOfOwnEnabledState : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        AsEnabled asEnabled(option, widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        AsEnabled asEnabled(option, widget);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        AsEnabled asEnabled(option, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

  private:
    // Marks the option enabled while one element is drawn. The option is the caller's own
    // (often a subclass), so it is changed in place and put back rather than copied.
    class AsEnabled {
      public:
        AsEnabled(const QStyleOption* option, const QWidget* widget)
            : option_(const_cast<QStyleOption*>(option)), saved_(option->state) {
            if (widget != nullptr && !widget->isEnabled() &&
                widget->isEnabledTo(widget->window())) {
                option_->state |= State_Enabled;
            }
        }
        AsEnabled(const AsEnabled&) = delete;
        AsEnabled& operator=(const AsEnabled&) = delete;
        ~AsEnabled() { option_->state = saved_; }

      private:
        QStyleOption* option_;
        State saved_;
    };
};

// The disabled colours become the enabled ones, for controls enabled on their own. Palettes pass
// from a control to the controls inside it, so every control is given all its disabled colours
// outright, computed before any of them changes.
void KeepColours(QWidget& window, const QList<QWidget*>& controls) {
    std::vector<std::pair<QWidget*, QPalette>> palettes;
    for (QWidget* control : controls) {
        QPalette palette = control->palette();
        const QPalette::ColorGroup lookWhenDisabled =
            control->isEnabledTo(&window) ? QPalette::Active : QPalette::Disabled;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(QPalette::Disabled, colorRole,
                             palette.brush(lookWhenDisabled, colorRole));
        }
        palettes.emplace_back(control, palette);
    }
    for (auto& [control, palette] : palettes) {
        control->setPalette(palette);
    }
}

}  // namespace

void KeepControlsLookWhenWindowDisabled(QWidget& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    KeepColours(window, controls);
    // A child of the window, made after its controls, so destroyed after them.
    auto* style = new LookOfOwnEnabledState;
    style->setParent(&window);
    for (QWidget* control : controls) {
        control->setStyle(style);
    }
}

}  // namespace zenthoria::ui
