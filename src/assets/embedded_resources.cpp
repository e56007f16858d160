#include "assets/embedded_resources.h"

#include <QResource>
#include <QString>
#include <string>

#include "assets/asset_error.h"

namespace zenthoria::assets {
namespace {

// QResource keeps isDir() to itself; a type name alone names a folder, not an asset.
class ResourceEntry : public QResource {
  public:
    using QResource::isDir;
    using QResource::QResource;
};

// One path component: no separators and no "." or "..", so that "JPEG", "../WAVE/ID_FIN" cannot
// reach an asset under another type.
bool IsPlainName(std::string_view part) {
    return !part.empty() && part.find('/') == std::string_view::npos && part != "." && part != "..";
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::span<const std::byte> EmbeddedBytes(std::string_view type, std::string_view name) {
    if (IsPlainName(type) && IsPlainName(name)) {
        const ResourceEntry entry(QStringLiteral(":/") + FromUtf8(type) + u'/' + FromUtf8(name));
        if (entry.isValid() && !entry.isDir() && entry.data() != nullptr) {
            // A compressed entry would have to be unpacked into a copy that lives nowhere; the
            // build stores every asset uncompressed, so this only trips on a changed build.
            if (entry.compressionAlgorithm() != QResource::NoCompression) {
                throw AssetError("Resource " + std::string(name) + " is stored compressed");
            }
            return {reinterpret_cast<const std::byte*>(entry.data()),
                    static_cast<std::size_t>(entry.size())};
        }
    }
    throw AssetError("Resource " + std::string(name) + " not found");
}

}  // namespace zenthoria::assets
