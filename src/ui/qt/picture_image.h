#pragma once

#include <QImage>

#include "assets/decoded_picture.h"

namespace zenthoria::ui {

// Hands a decoded picture to Qt without copying its pixels.
QImage ToImage(assets::DecodedPicture picture);

}  // namespace zenthoria::ui
