// What Windows itself reads from the executable's resources: the language of the pictures and
// cues, the icon group for the window and the taskbar, and the version block.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <regex>
#include <span>
#include <string>
#include <vector>

namespace zenthoria::assets {
namespace {

TEST(WindowsResources, PicturesAreLanguageNeutralAndCuesUsEnglish) {
    struct Case {
        const char* type;
        const char* name;
        WORD language;
    };
    const WORD neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    const WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    const std::vector<Case> cases = {
        {"JPEG", "IMG1", neutral},         {"JPEG", "IMG16", neutral},
        {"WAVE", "ID_CLICK1", usEnglish},  {"WAVE", "ID_FIN2", usEnglish},
        {"PICTURE", "TileStrip", neutral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.name);
        EXPECT_NE(FindResourceExA(nullptr, c.type, c.name, c.language), nullptr);
    }
}

// Windows' own Tahoma draws the texts: no face of the game's may shadow it.
TEST(WindowsResources, NoFontIsEmbedded) {
    for (const char* name : {"tahoma", "tahomabd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindResourceA(nullptr, name, "FONT"), nullptr);
    }
}

// A resource of this program, as Windows hands it out; null when there is none.
std::span<const BYTE> ResourceBytes(LPCSTR name, LPCSTR type) {
    HRSRC found = FindResourceA(nullptr, name, type);
    const auto* bytes = static_cast<const BYTE*>(
        found != nullptr ? LockResource(LoadResource(nullptr, found)) : nullptr);
    return bytes != nullptr ? std::span(bytes, SizeofResource(nullptr, found))
                            : std::span<const BYTE>{};
}

unsigned Le16(std::span<const BYTE> bytes, std::size_t at) {
    return bytes[at] | unsigned{bytes[at + 1]} << 8;
}

// The icon group MAINICON, which the window and the taskbar show: one image, 32 x 32 pixels in
// 16 colours, as the group's directory names it and as the image itself is stored.
TEST(WindowsResources, TheIconGroupMainIconHoldsOne32By32ImageIn16Colours) {
    const auto group = ResourceBytes("MAINICON", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    // The directory: reserved, type, count; then per image width, height, colours, reserved,
    // planes, bits per pixel, size, and the number of its RT_ICON resource.
    ASSERT_GE(group.size(), 6u + 14u);
    EXPECT_EQ(Le16(group, 2), 1u) << "icon, not cursor";
    EXPECT_EQ(Le16(group, 4), 1u) << "one image";
    EXPECT_EQ(group[6], 32u);
    EXPECT_EQ(group[7], 32u);
    EXPECT_EQ(group[8], 16u) << "colour count";
    EXPECT_EQ(Le16(group, 12), 4u) << "bits per pixel";
    const auto image = ResourceBytes(MAKEINTRESOURCEA(Le16(group, 18)), MAKEINTRESOURCEA(3));
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));  // RT_ICON, a bitmap here
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64) << "colour bitmap and AND mask";
    EXPECT_EQ(header.biBitCount, 4);
}

// The version block as Explorer's file properties read it.
std::string VersionText(const std::string& field) {
    char path[MAX_PATH] = {};
    const DWORD pathLength = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (pathLength == 0 || pathLength == MAX_PATH) {
        return "(no path)";
    }
    DWORD unused = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(path, &unused));
    if (block.empty() ||
        !GetFileVersionInfoA(path, 0, static_cast<DWORD>(block.size()), block.data())) {
        return "(no version block)";
    }
    void* text = nullptr;
    UINT length = 0;
    const std::string query = "\\StringFileInfo\\040904E4\\" + field;
    if (!VerQueryValueA(block.data(), query.c_str(), &text, &length) || length == 0) {
        return "(no " + field + ")";
    }
    return static_cast<const char*>(text);
}

TEST(WindowsResources, TheVersionBlockNamesTheGameAndItsMaker) {
    EXPECT_EQ(VersionText("ProductName"), "Zenthoria");
    EXPECT_EQ(VersionText("FileDescription"), "Zenthoria");
    EXPECT_EQ(VersionText("CompanyName"), "Korbelin");
    EXPECT_EQ(VersionText("FileVersion"), "1.0.0.0");
    EXPECT_EQ(VersionText("ProductVersion"), "1.0.0.0");
    EXPECT_EQ(VersionText("OriginalFilename"), "zenthoria.exe");
    // The year is the build's (the release commit's), so only its form is fixed here.
    EXPECT_TRUE(std::regex_match(VersionText("LegalCopyright"),
                                 std::regex("Copyright (19|20)[0-9]{2} Korbelin")))
        << VersionText("LegalCopyright");
    EXPECT_EQ(VersionText("LegalTrademarks"), "(no LegalTrademarks)") << "no trademark is held";
}

}  // namespace
}  // namespace zenthoria::assets
