/*
 * Saves a 5000-byte picture into fresh temporary folders and checks the name chosen, the bytes on
 * disk and what is left after a failure. Successful saves call the saver directly and use the path
 * it returns; failing ones go through SaveAndTell, which turns the exception into text. As plain
 * text, the outcome can also come back from a child process, where two of the failures are
 * provoked.
 */
#include "ui/common/picture_file_saver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "key_file_helpers.h"
#include "temporary_folder.h"

namespace zenthoria::ui {
namespace {

namespace fs = std::filesystem;
using test_support::RunInChild;
using test_support::TemporaryFolder;

const std::vector<std::byte> kPicture = [] {
    std::vector<std::byte> bytes;
    for (int i = 0; i < 5000; ++i) {
        // The cast keeps the low byte, so i = 37 gives 259 and stores 3. As 7 is odd, 256 bytes in
        // a row hold each value once, zeros and line breaks included.
        bytes.push_back(static_cast<std::byte>(i * 7));
    }
    return bytes;
}();

std::string FileBytes(const fs::path& path) {
    // A read without a result becomes an empty string, which then fails the size and content
    // checks.
    return test_support::ReadWholeFile(path.string()).value_or("");
}

void Touch(const fs::path& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
}

// Saves the picture into the folder and tells "saved" or the error's message.
std::string SaveAndTell(const std::string& folder) {
    try {
        SavePictureUnderFirstFreeName(folder, kPicture);
        return "saved";
    } catch (const PictureSaveError& error) {
        return error.what();
    }
}

TEST(PictureFileSaverTest, TakesTheFirstFreeNumber) {
    struct Case {
        const char* title;
        std::vector<const char*> present;
        std::vector<const char*> expectedNames;  // one save each
    };
    const Case cases[] = {
        {"empty folder", {}, {"img1.jpg", "img2.jpg", "img3.jpg"}},
        {"a gap is filled first", {"img1.jpg", "img3.jpg"}, {"img2.jpg", "img4.jpg"}},
        {"other names do not count", {"img0.jpg", "IMG1.jpg", "img01.jpg"}, {"img1.jpg"}},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        for (const char* name : c.present) {
            Touch(fs::path(folder.Path()) / name);
        }
        // The saves share one folder, so each file written is taken for the next: with 1 and 3
        // present, the first save gets 2 and the second 4.
        for (const char* name : c.expectedNames) {
            const fs::path written = SavePictureUnderFirstFreeName(folder.Path(), kPicture);
            EXPECT_EQ(written, fs::path(folder.Path()) / name) << c.title;
            EXPECT_EQ(FileBytes(written).size(), kPicture.size()) << c.title;
        }
        for (const char* name : c.present) {
            EXPECT_EQ(FileBytes(fs::path(folder.Path()) / name), "x") << c.title << ": " << name;
        }
    }
}

TEST(PictureFileSaverTest, WritesTheBytesUnchanged) {
    TemporaryFolder folder;
    const fs::path written = SavePictureUnderFirstFreeName(folder.Path(), kPicture);
    const std::string bytes = FileBytes(written);
    ASSERT_EQ(bytes.size(), kPicture.size());
    EXPECT_EQ(0, std::memcmp(bytes.data(), kPicture.data(), kPicture.size()));
}

TEST(PictureFileSaverTest, NeverWritesThroughALinkPlantedUnderTheName) {
    TemporaryFolder folder;
    const fs::path target = fs::path(folder.Path()) / "elsewhere";
    // The target does not exist, so a check that follows links would call img1.jpg free, and an
    // ordinary open for writing would create the target.
    fs::create_symlink(target, fs::path(folder.Path()) / "img1.jpg");  // dangling

    const fs::path written = SavePictureUnderFirstFreeName(folder.Path(), kPicture);

    EXPECT_EQ(written.filename(), "img2.jpg");
    EXPECT_FALSE(fs::exists(target));
}

TEST(PictureFileSaverTest, AFolderCarryingTheNameStopsTheSearchWithTheMessage) {
    TemporaryFolder folder;
    const fs::path name = fs::path(folder.Path()) / "img1.jpg";
    fs::create_directory(name);
    // With img2.jpg taken as well, a search that went past the folder would create img3.jpg, the
    // name checked below.
    Touch(fs::path(folder.Path()) / "img2.jpg");
    EXPECT_EQ(SaveAndTell(folder.Path()),
              "Cannot create file \"" + name.string() + "\". Is a directory");
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "img3.jpg"));
}

TEST(PictureFileSaverTest, AReadOnlyFolderFailsWithTheMessageAndWritesNothing) {
    TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    // Root is not bound by permission bits, so the save runs in a child without privileges.
    const auto outcome =
        RunInChild([&] { return SaveAndTell(folder.Path()); }, /*dropPrivileges=*/true);
    EXPECT_EQ(outcome.output, "Cannot create file \"" +
                                  (fs::path(folder.Path()) / "img1.jpg").string() +
                                  "\". Permission denied");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(PictureFileSaverTest, AWriteThatFailsPartWayLeavesNoFileBehind) {
    TemporaryFolder folder;
    const auto outcome = RunInChild([&] {
        // Files may grow to 1000 bytes: the picture stops part-way, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit and the ignored signal belong to the process, so setting them in the child
        // leaves other tests alone. With SIGXFSZ ignored, a write beyond the limit returns an
        // error instead of killing the process.
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        return SaveAndTell(folder.Path());
    });
    EXPECT_EQ(outcome.output, "Cannot write file \"" +
                                  (fs::path(folder.Path()) / "img1.jpg").string() +
                                  "\". File too large");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace zenthoria::ui
