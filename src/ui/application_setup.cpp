/*
 * Hands the embedded fonts and icon to Qt, both through one helper that wraps an asset's bytes
 * without copying them.
 */
#include "ui/application_setup.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QPixmap>
#include <string>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"

namespace zenthoria::ui {
namespace {

QByteArray EmbeddedBytes(const char* type, const char* name) {
    const auto bytes = assets::EmbeddedBytes(type, name);
    // fromRawData shares the memory, so the bytes must outlive this array and its copies.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void RegisterEmbeddedFonts() {
    for (const char* name : {"tahoma", "tahomabd"}) {
        // Qt returns -1 for a font it cannot load; ids start at 0.
        if (QFontDatabase::addApplicationFontFromData(EmbeddedBytes("FONT", name)) < 0) {
            throw assets::AssetError(std::string("The font ") + name + " cannot be read");
        }
    }
}

QIcon ApplicationIcon() {
    QPixmap icon;
    icon.loadFromData(EmbeddedBytes("ICON", "MAINICON"), "ICO");
    return QIcon(icon);
}

}  // namespace zenthoria::ui
