// The assets as the executable's own resources (see windows_resources.cmake).
#include <windows.h>

#include <string>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"

namespace zenthoria::assets {
namespace {

// FindResourceA takes "#123" for a number and stops a name at its first NUL; no asset is named so.
// Like every resource lookup it ignores letter case.
bool IsResourceName(std::string_view text) {
    return !text.empty() && text.front() != '#' && text.find('\0') == std::string_view::npos;
}

}  // namespace

std::span<const std::byte> EmbeddedBytes(std::string_view type, std::string_view name) {
    if (IsResourceName(type) && IsResourceName(name)) {
        const std::string typeText(type);
        const std::string nameText(name);
        // Resources are mapped with the executable and stay for the whole run: nothing to free.
        HRSRC found = FindResourceA(nullptr, nameText.c_str(), typeText.c_str());
        HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (bytes != nullptr) {
            return {static_cast<const std::byte*>(bytes), SizeofResource(nullptr, found)};
        }
    }
    throw AssetError("Resource " + std::string(name) + " not found");
}

}  // namespace zenthoria::assets
