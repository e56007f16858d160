#include "timely_win.h"

#include <chrono>
#include <cmath>
#include <set>
#include <string_view>
#include <thread>

#include "board_cards.h"
#include "core/game.h"

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;

// Centres of the controls a person clicks, in layout pixels.
constexpr int kButtonCentreX = 760;
constexpr int kNewGameCentreY = 116;
constexpr int kChangeLevelCentreY = 172;
constexpr int kEasyCentreX = 712;
constexpr int kEasyCentreY = 230;

// The game's rules with nothing to show: the same deals as the game under test, which replays
// the same number of deals from the same unseeded generator.
class Unseen : public core::Effects {
    void RedrawCards() noexcept override {}
    void RepaintAll() noexcept override {}
    void ShowClockText(std::string_view /*text*/) noexcept override {}
    bool TimerRunning() const noexcept override { return running_; }
    void StartTimer() noexcept override { running_ = true; }
    void StopTimer() noexcept override { running_ = false; }
    void DisableBoard() noexcept override {}
    void ShowReward() noexcept override {}
    void PlayCue(core::Cue /*cue*/, bool /*wait*/) noexcept override {}
    void Pause(std::chrono::milliseconds /*duration*/) noexcept override {}

    bool running_ = true;
};

}  // namespace

int OnScreen(int layoutPixels, double scale) {
    return static_cast<int>(std::lround(layoutPixels * scale));
}

std::int32_t WinAnEasyGame(GameUnderXvfb& game, unsigned long board, double scale,
                           std::int32_t runCounter) {
    const auto click = [&](int x, int y) {
        game.Click(board, OnScreen(x, scale), OnScreen(y, scale));
        std::this_thread::sleep_for(30ms);
    };
    // The painted board takes clicks; before it, a click might fall on no window of the game.
    std::this_thread::sleep_for(1s);

    // A new game and the EASY level, as the game under test will deal them.
    Unseen unseen;
    core::Game rules(unseen);
    rules.SetRunCounter(runCounter);
    rules.StartUpGame();
    click(kButtonCentreX, kNewGameCentreY);
    rules.NewGame();
    click(kEasyCentreX, kEasyCentreY);
    click(kButtonCentreX, kChangeLevelCentreY);
    rules.ChangeLevel(core::Level::Easy);

    // Every pair in turn: the game takes the presses in order, each pair's laugh played out.
    std::set<std::int32_t> matched;
    for (std::int32_t card = 1; card <= rules.State().cardCount; ++card) {
        if (matched.contains(card)) {
            continue;
        }
        const std::int32_t partner = test_support::PartnerOf(rules.State(), card);
        for (const std::int32_t pressed : {card, partner}) {
            const core::CardPoint centre = test_support::CentreOf(rules.State(), pressed);
            click(centre.x, centre.y);
        }
        matched.insert({card, partner});
    }
    return rules.RunCounter();
}

}  // namespace zenthoria::app::testing
