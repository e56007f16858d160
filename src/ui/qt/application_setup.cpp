#include "ui/qt/application_setup.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <string>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"
#include "ui/qt/font_weight_marking.h"
#include "ui/qt/icon_image.h"

namespace zenthoria::ui {
namespace {

QByteArray EmbeddedBytes(const char* type, const char* name) {
    const auto bytes = assets::EmbeddedBytes(type, name);
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void RegisterEmbeddedFonts() {
    // The bold face has bold spacing but strokes as thin as the regular face's. Marked as a
    // lighter face, it is still the one a bold request picks, and the font engine then draws its
    // strokes bold (Qt emboldens a face lighter than asked for).
    const QByteArray faces[] = {EmbeddedBytes("FONT", "tahoma"),
                                MarkedAsSemiBold(EmbeddedBytes("FONT", "tahomabd"))};
    for (const QByteArray& face : faces) {
        if (QFontDatabase::addApplicationFontFromData(face) < 0) {
            throw assets::AssetError("The embedded font cannot be read");
        }
    }
}

QIcon ApplicationIcon() {
    if (const QImage image = DecodePaletteIcon(assets::EmbeddedBytes("ICON", "MAINICON"));
        !image.isNull()) {
        return QIcon(QPixmap::fromImage(image));
    }
    QPixmap icon;
    icon.loadFromData(EmbeddedBytes("ICON", "MAINICON"), "ICO");
    return QIcon(icon);
}

}  // namespace zenthoria::ui
