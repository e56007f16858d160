#include "ui/label_style.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace zenthoria::ui {

void ApplyLabelStyle(QLabel& label, int pixelSize) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(22, 17, 86));
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setAutoFillBackground(true);

    QFont font = label.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label.setFont(font);

    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A press on a label belongs to the label, never to the board beneath it.
    label.setAttribute(Qt::WA_NoMousePropagation);
}

}  // namespace zenthoria::ui
