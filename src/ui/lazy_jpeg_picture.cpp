/*
 * Turns the JPEG bytes into an image at most once.
 */
#include "ui/lazy_jpeg_picture.h"

#include "assets/jpeg_decoder.h"
#include "ui/picture_image.h"

namespace zenthoria::ui {

const QImage& LazyJpegPicture::Image() {
    if (!tried_) {
        // Set before decoding, so that an attempt that throws is not repeated.
        tried_ = true;
        image_ = ToImage(assets::DecodeJpeg(jpeg_));
    }
    return image_;
}

}  // namespace zenthoria::ui
