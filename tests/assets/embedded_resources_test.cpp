// Finding the embedded assets by type and name: the bytes are the source files' own, handed out
// without a copy; unknown names fail with the message the player sees.
#include "assets/embedded_resources.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <QResource>
#endif
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_error.h"
#include "assets/cue_names.h"
#include "test_files.h"

namespace zenthoria::assets {
namespace {

using testing::AssetSourcePath;
using testing::ReadBytes;

struct EmbeddedAsset {
    std::string type;
    std::string name;
    std::string sourceFile;  // under src/assets/data
};

std::vector<EmbeddedAsset> EveryAsset() {
    std::vector<EmbeddedAsset> assets;
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "IMG" + std::to_string(n);
        assets.push_back({"JPEG", name, "JPEG/" + name + ".jpg"});
    }
    for (const char* cue :
         {"ID_CLICK1", "ID_CLICK2", "ID_LAUGH0", "ID_LAUGH1", "ID_LAUGH2", "ID_FIN", "ID_FIN2"}) {
        assets.push_back({"WAVE", cue, std::string("WAVE/") + cue + ".wav"});
    }
    assets.push_back({"PICTURE", "TileStrip", "PICTURE/TileStrip.bmp"});
    for (const char* picture : {"ScreenImg", "MenuImg", "scrimg"}) {
        assets.push_back({"PICTURE", picture, std::string("PICTURE/") + picture + ".jpg"});
    }
    assets.push_back({"ICON", "MAINICON", "ICON/MAINICON.ico"});
#ifndef _WIN32
    // Windows has Tahoma of its own.
    assets.push_back({"FONT", "tahoma", "FONT/tahoma.ttf"});
    assets.push_back({"FONT", "tahomabd", "FONT/tahomabd.ttf"});
#endif
    return assets;
}

TEST(EmbeddedResources, EveryAssetHoldsItsSourceFileUnchanged) {
    for (const EmbeddedAsset& asset : EveryAsset()) {
        SCOPED_TRACE(asset.type + "/" + asset.name);
        const std::span<const std::byte> embedded = EmbeddedBytes(asset.type, asset.name);
        const std::vector<std::byte> source = ReadBytes(AssetSourcePath(asset.sourceFile));
        ASSERT_FALSE(source.empty());
        EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), source.begin(), source.end()));
    }
}

// The bytes handed out are where the platform keeps the asset, not a copy made on the way.
void ExpectTheEmbeddedDataItself([[maybe_unused]] const EmbeddedAsset& asset,
                                 std::span<const std::byte> bytes) {
#ifdef _WIN32
    // Resources are mapped with the executable's image.
    HMODULE holder = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<LPCSTR>(static_cast<const void*>(bytes.data())), &holder));
    EXPECT_EQ(holder, GetModuleHandleA(nullptr));
#else
    const QResource resource(QString::fromStdString(":/" + asset.type + "/" + asset.name));
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(static_cast<const void*>(resource.data()), static_cast<const void*>(bytes.data()));
#endif
}

TEST(EmbeddedResources, LookupsShareTheEmbeddedBytesUncompressed) {
    for (const EmbeddedAsset& asset : EveryAsset()) {
        SCOPED_TRACE(asset.type + "/" + asset.name);
        const std::span<const std::byte> first = EmbeddedBytes(asset.type, asset.name);
        const std::span<const std::byte> second = EmbeddedBytes(asset.type, asset.name);
        EXPECT_EQ(first.data(), second.data());
        EXPECT_EQ(first.size(), second.size());
        ExpectTheEmbeddedDataItself(asset, first);
    }
}

TEST(EmbeddedResources, EveryCueOfTheGameHasARecordingOfItsOwn) {
    using core::Cue;
    std::set<std::string_view> names;
    for (const Cue cue : {Cue::Click, Cue::WrongPair, Cue::Laugh0, Cue::Laugh1, Cue::Laugh2,
                          Cue::Fanfare, Cue::TooLate}) {
        const std::string_view name = CueResourceName(cue);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(EmbeddedBytes("WAVE", name).empty());
        EXPECT_TRUE(names.insert(name).second) << "shared with another cue";
    }
    EXPECT_EQ(CueResourceName(Cue::Click), "ID_CLICK1");
    EXPECT_EQ(CueResourceName(Cue::WrongPair), "ID_CLICK2");
    EXPECT_EQ(CueResourceName(Cue::Fanfare), "ID_FIN");
    EXPECT_EQ(CueResourceName(Cue::TooLate), "ID_FIN2");
}

TEST(EmbeddedResources, UnknownNamesFailWithTheirName) {
    struct Case {
        std::string type;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"JPEG", "IMG17"},             // the picture after the last
        {"JPEG", "IMG0"},              // a stored counter of 0 read before advancing
        {"JPEG", "IMG01"},             // leading zeros are not part of the name
        {"WAVE", "IMG1"},              // right name, wrong type
        {"JPEG", "ID_FIN"},            // the other way round
        {"PICTURE", "TileStrip.bmp"},  // names carry no extension
        {"JPEG", ""},                  // the type's folder is not an asset
        {"", "JPEG"},
        {"JPEG", "../WAVE/ID_FIN"},  // no way out of the type's folder
        {"JPEG", "."},
        {"WAVES", "ID_FIN"},
    };
    for (const Case& unknown : cases) {
        SCOPED_TRACE(unknown.type + "/" + unknown.name);
        try {
            EmbeddedBytes(unknown.type, unknown.name);
            ADD_FAILURE() << "found";
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()), "Resource " + unknown.name + " not found");
        }
    }
}

}  // namespace
}  // namespace zenthoria::assets
