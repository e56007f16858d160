#include "test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zenthoria::assets::testing {

std::string AssetSourcePath(const std::string& relativePath) {
    return std::string(ZENTHORIA_ASSET_DATA_DIR) + "/" + relativePath;
}

std::string FixturePath(const std::string& name) {
    return std::string(ZENTHORIA_TEST_FIXTURES_DIR) + "/" + name;
}

std::vector<std::byte> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    const std::vector<char> chars{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    return bytes;
}

}  // namespace zenthoria::assets::testing
