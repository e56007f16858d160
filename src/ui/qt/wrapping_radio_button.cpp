/*
 * Paints the button in two passes: the style draws the control with its text taken out, then the
 * text is drawn word-wrapped in the contents area the same style reports.
 */
#include "ui/qt/wrapping_radio_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zenthoria::ui {

WrappingRadioButton::WrappingRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {}

void WrappingRadioButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    option.text = text;
    const QRect textArea = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(textArea, flags, option.palette, isEnabled(), text, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame follows the wrapped text, not the whole area: text at x 20, 50 wide,
        // gets a frame at 19, 52 wide.
        focus.rect = painter.boundingRect(textArea, flags, text).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace zenthoria::ui
