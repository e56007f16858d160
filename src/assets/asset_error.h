#pragma once

#include <stdexcept>

namespace zenthoria::assets {

// A failure to find or read an embedded asset. The message is complete and meant for the player:
// "Resource IMG17 not found", "JPEG error #53".
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zenthoria::assets
