/*
 * Lets the style draw in layout coordinates while the painter's transform carries the result to
 * the control's real size. Each paintEvent scales the painter, then hands the style a rectangle of
 * the layout's size; the two steps belong together, since either alone would draw at the wrong
 * size. Mouse points take the opposite way, from control to layout pixels. With an empty layout
 * size the scaling, the mapping and the replaced rectangle all drop out, and a control draws in
 * its own pixels.
 */
#include "ui/qt/layout_drawn_controls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zenthoria::ui {

// A layout size of 100 x 20 on a control of 151 x 30 scales by 1.51 across and 1.5 down. The cast
// keeps the fraction, which integer division would drop.
void LayoutDrawn::DrawInLayoutPixels(QPainter& painter, const QWidget& control) const {
    if (layoutSize_.isEmpty() || control.size() == layoutSize_) {
        return;
    }
    // Each axis on its own, so that the layout's box fills the control's exactly: the control's
    // edges were rounded apart, not its size.
    painter.scale(control.width() / static_cast<qreal>(layoutSize_.width()),
                  control.height() / static_cast<qreal>(layoutSize_.height()));
}

// Multiplies before dividing, as the integers would otherwise lose the ratio: x = 75 on a control
// 150 wide with a layout width of 100 gives 7500 / 150 = 50.
QPoint LayoutDrawn::InLayoutPixels(const QWidget& control, QPoint point) const {
    if (layoutSize_.isEmpty() || control.size() == layoutSize_) {
        return point;
    }
    return QPoint(point.x() * layoutSize_.width() / control.width(),
                  point.y() * layoutSize_.height() / control.height());
}

// Must follow initStyleOption, which sets the rectangle to the control's real one.
void LayoutDrawn::AtLayoutSize(QStyleOptionButton& option) const {
    if (!layoutSize_.isEmpty()) {
        option.rect = QRect(QPoint(0, 0), layoutSize_);
    }
}

void LayoutLabel::paintEvent(QPaintEvent* /*event*/) {
    // The background is the label's own fill, already over its whole box; this draws the text.
    QPainter painter(this);
    DrawInLayoutPixels(painter, *this);
    QStyleOption option;
    option.initFrom(this);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = LayoutSize().isEmpty() ? contentsRect() : QRect(QPoint(0, 0), LayoutSize());
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(),
                          foregroundRole());
}

void LayoutPushButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    DrawInLayoutPixels(painter, *this);
    QStyleOptionButton option;
    initStyleOption(&option);
    AtLayoutSize(option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void LayoutRadioButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    DrawInLayoutPixels(painter, *this);
    QStyleOptionButton option;
    initStyleOption(&option);
    AtLayoutSize(option);
    if (!wrapsText_) {
        painter.drawControl(QStyle::CE_RadioButton, option);
        return;
    }
    // The indicator as the style draws it, then the text broken into lines beside it.
    const QString text = option.text;
    // Without text the style draws the indicator alone; otherwise it would also put the unwrapped
    // text under the wrapped lines.
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    option.text = text;
    const QRect textArea = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    // The mnemonic flag turns the text's "&" into an underline instead of printing it.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(textArea, flags, option.palette, isEnabled(), text, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Measured with the same area and flags as the text, so the frame encloses the wrapped
        // lines, one layout pixel wider on the left and right.
        focus.rect = painter.boundingRect(textArea, flags, text).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The style answers in layout pixels, so the point is mapped before the test. On a control twice
// its layout width of 100, a press at x = 150 is tested as 75; unmapped, it would miss.
bool LayoutRadioButton::hitButton(const QPoint& point) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    AtLayoutSize(option);
    return style()
        ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, this)
        .contains(InLayoutPixels(*this, point));
}

}  // namespace zenthoria::ui
