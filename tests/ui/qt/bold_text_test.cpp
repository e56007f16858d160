// Texts asked for in bold must look bold: the strokes, not just the spacing, are heavier.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/qt/window_frame.h"

namespace zenthoria::ui {
namespace {

// How much black a line of text puts on white: the sum of the darkness of its pixels.
double Ink(const QFont& font, const QString& text) {
    QImage image(600, 60, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            ink += 255 - row[x];
        }
    }
    return ink;
}

TEST(BoldText, CoversClearlyMoreInkThanRegularAtEverySizeTheWindowsUse) {
    // A bold face's strokes are about half as thick again as the regular face's.
    constexpr double kClearlyMore = 1.25;
    const struct {
        int pixelSize;
        const char* text;  // from the controls that use the size
    } cases[] = {
        {11, "Try to win the game within 300 seconds"},  // Label2
        {13, "Start a new game"},                        // the buttons, Label5
        {19, "Time : 0 s"},                              // the clock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        const double regular = Ink(TahomaFont(c.pixelSize, false), QString::fromLatin1(c.text));
        const double bold = Ink(TahomaFont(c.pixelSize, true), QString::fromLatin1(c.text));
        ASSERT_GT(regular, 0);
        EXPECT_GT(bold / regular, kClearlyMore);
    }
}

}  // namespace
}  // namespace zenthoria::ui
