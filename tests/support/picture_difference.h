// Comparing what a window shows with what it should show.
#pragma once

#include <QImage>

namespace zenthoria::test_support {

// Mean difference of the colour channels of two pictures of the same size, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b);

}  // namespace zenthoria::test_support
