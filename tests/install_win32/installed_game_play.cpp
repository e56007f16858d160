// Plays an installed zenthoria.exe to a timely win the way a player would, and saves the reward.
//
// Usage: installed_game_play GAME_EXE WORKING_FOLDER
//
// Starts the game in the working folder (as its shortcut does), waits for its board, reads the run
// counter the game stored as it started, deals the same board with the game's own rules, and
// presses every pair through the board window's mouse messages. Then it clicks Save in the reward
// window, checks that the saved file in the working folder is byte for byte the picture embedded
// in that executable, goes Back and exits by the Exit button. Exits with 0 when every step held,
// 1 otherwise, saying which step failed.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "game_process_win32.h"
#include "recording_effects.h"
#include "settings/run_counters.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"

namespace {

namespace fs = std::filesystem;
using namespace zenthoria;
namespace layout = ui::layout;

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kPressTimeoutMs = 30000;
constexpr DWORD kRewardTimeoutMs = 30000;

class CheckFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw CheckFailed(what);
    }
}

std::string Narrow(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    }
    return narrow;
}

std::wstring Wide(std::string_view text) {
    return {text.begin(), text.end()};  // the game's names and captions are plain ASCII
}

// One of the game's counters, as the game stored it.
std::int32_t StoredCounter(std::string_view name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const std::string keyPath(settings::kGameKeyPath);
    const std::string valueName(name);
    const LONG status = RegGetValueA(HKEY_CURRENT_USER, keyPath.c_str(), valueName.c_str(),
                                     RRF_RT_REG_DWORD, nullptr, &value, &size);
    Require(status == ERROR_SUCCESS, "the game stored no \"" + valueName + "\" in HKCU\\" +
                                         keyPath + " (error " + std::to_string(status) + ")");
    return static_cast<std::int32_t>(value);
}

// The embedded resource of the executable, read from its file without running it.
std::vector<char> ResourceOf(const std::wstring& executable, const std::wstring& type,
                             const std::wstring& name) {
    const HMODULE module = LoadLibraryExW(
        executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    Require(module != nullptr, "cannot read the resources of " + Narrow(executable));
    std::vector<char> bytes;
    if (const HRSRC found = FindResourceW(module, name.c_str(), type.c_str())) {
        if (const HGLOBAL loaded = LoadResource(module, found)) {
            const auto* data = static_cast<const char*>(LockResource(loaded));
            bytes.assign(data, data + SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    Require(!bytes.empty(),
            "the game has no resource " + Narrow(name) + " of type " + Narrow(type));
    return bytes;
}

std::optional<std::vector<char>> FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// The first board of this run, dealt by the game's own rules from the run counter it started
// with. The effects are only recorded: nothing here draws or plays.
class ReplayedDeal {
  public:
    explicit ReplayedDeal(std::int32_t runCounter) : game_(effects_) {
        game_.SetRunCounter(runCounter);
        game_.StartUpGame();
    }

    const core::GameState& State() const { return game_.State(); }

    // The two cards of every pair, in pair order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Pairs() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (std::int32_t card = 1; card <= State().cardCount; ++card) {
            const std::int32_t partner = test_support::PartnerOf(State(), card);
            if (partner > card) {
                pairs.emplace_back(card, partner);
            }
        }
        return pairs;
    }

  private:
    core::testing::RecordingEffects effects_;
    core::Game game_;
};

// Presses the middle of the card as the mouse does. The press is sent rather than posted, so it
// has been handled, cue and all, when this returns.
void PressCard(HWND board, const core::GameState& state, std::int32_t card, double scale) {
    const core::CardPoint centre = test_support::CentreOf(state, card);
    const LPARAM where = MAKELPARAM(ui::Scaled(centre.x, scale), ui::Scaled(centre.y, scale));
    DWORD_PTR result = 0;
    Require(SendMessageTimeoutW(board, WM_LBUTTONDOWN, MK_LBUTTON, where, SMTO_NORMAL,
                                kPressTimeoutMs, &result) != 0,
            "the board did not take the press on card " + std::to_string(card));
    PostMessageW(board, WM_LBUTTONUP, 0, where);
}

// Clicks a push button and returns once its click has been handled.
void Click(HWND button, const std::string& what) {
    DWORD_PTR result = 0;
    Require(SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPressTimeoutMs, &result) != 0,
            "the click on " + what + " was not handled");
}

HWND ButtonOf(HWND window, const layout::WindowLayout& windowLayout, std::string_view controlName) {
    const std::wstring caption = Wide(windowLayout.Control(controlName).text);
    const HWND button = FindWindowExW(window, nullptr, L"Button", caption.c_str());
    Require(button != nullptr, "no button \"" + Narrow(caption) + "\"");
    return button;
}

void PlayAndSave(const std::wstring& executable, const std::wstring& workingFolder) {
    const fs::path saved = fs::path(workingFolder) / "img1.jpg";
    Require(!fs::exists(saved), saved.string() + " is there before the game saved anything");

    test_support::GameProcess game(executable, workingFolder);
    Require(game.Started(), "cannot start " + Narrow(executable) + " in " + Narrow(workingFolder));
    const HWND board = game.WaitForWindow(L"ZenthoriaBoard", kStartTimeoutMs);
    Require(board != nullptr, "the board window did not show");
    RECT client{};
    GetClientRect(board, &client);
    const layout::Size layoutSize = layout::BoardWindowLayout().clientSize;
    const double scale = static_cast<double>(client.right) / layoutSize.width;
    Require(client.right > 0 && ui::Scaled(layoutSize.height, scale) == client.bottom,
            "the board's client area is " + std::to_string(client.right) + " x " +
                std::to_string(client.bottom));
    std::printf("board window shown, %ld x %ld\n", client.right, client.bottom);

    const std::int32_t runCounter = StoredCounter(settings::kRunCounterName);
    const ReplayedDeal deal(runCounter);
    std::printf("run counter %d: playing %zu pairs\n", runCounter, deal.Pairs().size());
    for (const auto& [first, second] : deal.Pairs()) {
        Require(IsWindowEnabled(board) != 0,
                "the board was disabled before its last pair, at card " + std::to_string(first));
        PressCard(board, deal.State(), first, scale);
        PressCard(board, deal.State(), second, scale);
    }

    const HWND reward = game.WaitForWindow(L"ZenthoriaReward", kRewardTimeoutMs);
    Require(reward != nullptr, "no reward window after the last pair");
    const std::int32_t picture = StoredCounter(settings::kPicCounterName);
    std::printf("reward window shown with picture %d\n", picture);

    const layout::WindowLayout& rewardLayout = layout::RewardWindowLayout();
    Click(ButtonOf(reward, rewardLayout, layout::reward::kSave), "Save");
    const auto savedBytes = FileBytes(saved);
    Require(savedBytes.has_value(), "Save wrote no " + saved.string());
    const auto shownBytes = ResourceOf(executable, L"JPEG", L"IMG" + std::to_wstring(picture));
    Require(*savedBytes == shownBytes, saved.string() + " (" + std::to_string(savedBytes->size()) +
                                           " bytes) differs from the picture shown (" +
                                           std::to_string(shownBytes.size()) + " bytes)");
    std::printf("saved %s, %zu bytes, the picture shown\n", saved.string().c_str(),
                savedBytes->size());

    Click(ButtonOf(reward, rewardLayout, layout::reward::kBack), "Back");
    Require(IsWindowEnabled(board) != 0, "Back did not enable the board again");
    PostMessageW(ButtonOf(board, layout::BoardWindowLayout(), layout::board::kExit), BM_CLICK, 0,
                 0);
    const long exitCode = game.ExitCode();
    Require(exitCode != -1, "the game did not end after \"Exit the game\"");
    Require(exitCode == 0, "the game ended with code " + std::to_string(exitCode));
    Require(StoredCounter(settings::kRunCounterName) == runCounter,
            "the game did not store its run counter at exit");
    std::printf("game ended with code 0\n");
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        std::fprintf(stderr, "usage: installed_game_play GAME_EXE WORKING_FOLDER\n");
        return 2;
    }
    const std::wstring executable = arguments[1];
    const std::wstring workingFolder = arguments[2];
    LocalFree(arguments);
    try {
        PlayAndSave(executable, workingFolder);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAILED: %s\n", failure.what());
        return 1;
    }
    return 0;
}
