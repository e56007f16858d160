/*
 * Builds the paths of asset sources and fixtures from two directory macros and reads whole files
 * into memory, reporting a file that cannot be opened or read as a failed expectation.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zenthoria::assets::testing {

std::string AssetSourcePath(const std::string& relativePath) {
    return std::string(ZENTHORIA_ASSET_DATA_DIR) + "/" + relativePath;
}

std::string FixturePath(const std::string& name) {
    return std::string(ZENTHORIA_TEST_FIXTURES_DIR) + "/" + name;
}

std::vector<std::byte> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_TRUE(file) << "cannot open " << path;
    if (!file) {
        return {};
    }
    // The file was opened at its end, so the position is its size; reading then needs the seek
    // back to 0.
    std::vector<std::byte> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(file) << "cannot read " << path;
    return bytes;
}

}  // namespace zenthoria::assets::testing
