#pragma once

#include <QImage>
#include <cstddef>
#include <span>

namespace zenthoria::ui {

// Reads the first image of a Windows icon file, the one Qt's icon reader gives, when it is an
// uncompressed bitmap of 1, 4 or 8 bits a pixel with its transparency mask (as the game's icon
// stores its one image, 32 x 32 in 16 colours): straight into ARGB, without Qt's image plugins,
// whose loading costs start-up more than the reading. Any other icon, or a damaged one, gives a
// null image: the caller then asks Qt.
QImage DecodePaletteIcon(std::span<const std::byte> file);

}  // namespace zenthoria::ui
