// Reading the files the asset tests compare with: the asset sources and the test fixtures.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zenthoria::assets::testing {

// The source file of an embedded asset, e.g. AssetSourcePath("JPEG/IMG1.jpg").
std::string AssetSourcePath(const std::string& relativePath);

// A fixture under tests/assets/fixtures, e.g. FixturePath("colours.jpg").
std::string FixturePath(const std::string& name);

// The whole file; fails the calling test (and returns nothing) when it cannot be read.
std::vector<std::byte> ReadBytes(const std::string& path);

}  // namespace zenthoria::assets::testing
