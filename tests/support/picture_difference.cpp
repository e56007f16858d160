/*
 * Averages how far two pictures lie apart, over each pixel's red, green and blue.
 */
#include "picture_difference.h"

#include <cstdlib>

namespace zenthoria::test_support {

double MeanDifference(const QImage& a, const QImage& b) {
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Black against white adds 765 per pixel, and a third of that is 255.
    return total / (3.0 * a.width() * a.height());
}

}  // namespace zenthoria::test_support
