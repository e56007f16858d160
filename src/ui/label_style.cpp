#include "ui/label_style.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

#include "ui/window_frame.h"

namespace zenthoria::ui {

void ApplyLabelStyle(QLabel& label, int pixelSize) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(22, 17, 86));
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setAutoFillBackground(true);

    label.setFont(TahomaFont(pixelSize, true));

    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A press on a label belongs to the label, never to the board beneath it.
    label.setAttribute(Qt::WA_NoMousePropagation);
}

}  // namespace zenthoria::ui
