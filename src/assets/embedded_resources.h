#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zenthoria::assets {

// Every picture, cue, icon and font travels inside the executable. An asset is found by its type
// and name: "JPEG"/"IMG1".."IMG16", "WAVE"/"ID_CLICK1" and the other cues, "PICTURE"/"TileStrip",
// "ScreenImg", "MenuImg", "scrimg", "ICON"/"MAINICON", "FONT"/"tahoma", "tahomabd".
//
// The bytes are the embedded data itself, unchanged and not copied; they stay valid for the
// whole run. Names are matched exactly, case included (on Windows, resource lookups ignore letter
// case). Throws AssetError("Resource NAME not found") when there is no such asset.
std::span<const std::byte> EmbeddedBytes(std::string_view type, std::string_view name);

}  // namespace zenthoria::assets
