// Pictures decoded on a worker thread and kept for the life of their window.
#include "ui/qt/decoding_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <atomic>
#include <stdexcept>

namespace zenthoria::ui {
namespace {

// Each test passes in a callable that counts its runs, then asks for the image repeatedly: the
// count shows that an outcome, picture or failure, is kept.
QImage Square() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    return image;
}

TEST(DecodingPicture, DecodesOnceAndKeepsThePicture) {
    // Atomic, since the worker thread increments it while the test's thread reads it.
    std::atomic<int> decodes = 0;
    DecodingPicture picture([&decodes] {
        ++decodes;
        return Square();
    });
    EXPECT_EQ(picture.Image(), Square());
    EXPECT_EQ(picture.Image(), Square());
    EXPECT_EQ(decodes, 1);
}

TEST(DecodingPicture, AFailureIsReportedOnceAndThePictureStaysEmpty) {
    std::atomic<int> decodes = 0;
    // The return type is spelled out because a body that only throws would deduce void.
    DecodingPicture picture([&decodes]() -> QImage {
        ++decodes;
        throw std::runtime_error("JPEG error #1");
    });
    EXPECT_THROW(picture.Image(), std::runtime_error);
    // The first request consumed the exception; later ones give a null image without a second
    // decode.
    EXPECT_TRUE(picture.Image().isNull());
    EXPECT_TRUE(picture.Image().isNull());
    EXPECT_EQ(decodes, 1);
}

}  // namespace
}  // namespace zenthoria::ui
