// Saving the reward picture on Windows: the first free img<k>.jpg, exclusive creation, and the
// player's message when the name is a folder.
#include "ui/common/picture_file_saver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zenthoria::ui {
namespace {

namespace fs = std::filesystem;

const std::vector<std::byte> kPicture = [] {
    std::vector<std::byte> bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes.push_back(static_cast<std::byte>(i * 7));
    }
    return bytes;
}();

// The system's own words for "access denied" (they differ between Windows and Wine), without the
// full stop and line break the system ends them with.
std::string AccessDeniedText() {
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ERROR_ACCESS_DENIED, 0, text, sizeof(text), nullptr);
    std::string trimmed = text;
    while (!trimmed.empty() &&
           std::string_view(" .\r\n").find(trimmed.back()) != std::string_view::npos) {
        trimmed.pop_back();
    }
    return trimmed;
}

class PictureFileSaverTest : public ::testing::Test {
  protected:
    PictureFileSaverTest()
        : folder_(
              fs::temp_directory_path() /
              ("zenthoria-saver-" +
               std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~PictureFileSaverTest() override { fs::remove_all(folder_); }

    void Touch(const char* name) { std::ofstream(folder_ / name) << "taken"; }
    std::string Saved() {
        return SavePictureUnderFirstFreeName(folder_, kPicture).filename().string();
    }

    fs::path folder_;
};

TEST_F(PictureFileSaverTest, TakesTheFirstFreeNumberAndWritesTheBytesUnchanged) {
    Touch("img1.jpg");
    Touch("img3.jpg");
    EXPECT_EQ(Saved(), "img2.jpg");
    EXPECT_EQ(Saved(), "img4.jpg");
    EXPECT_EQ(fs::file_size(folder_ / "img4.jpg"), kPicture.size());
    std::ifstream file(folder_ / "img2.jpg", std::ios::binary);
    std::vector<char> bytes(kPicture.size());
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(std::memcmp(bytes.data(), kPicture.data(), kPicture.size()), 0);
    // An existing file is never written through.
    std::ifstream taken(folder_ / "img1.jpg");
    std::string text;
    taken >> text;
    EXPECT_EQ(text, "taken");
}

TEST_F(PictureFileSaverTest, AFolderUnderTheNameStopsTheSearchWithTheSystemsText) {
    fs::create_directory(folder_ / "img1.jpg");
    try {
        Saved();
        ADD_FAILURE() << "saved";
    } catch (const PictureSaveError& error) {
        const std::string expected =
            "Cannot create file \"" + (folder_ / "img1.jpg").string() + "\". " + AccessDeniedText();
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_FALSE(fs::exists(folder_ / "img2.jpg"));
}

}  // namespace
}  // namespace zenthoria::ui
