#include "timely_win.h"

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "board_cards.h"
#include "core/game.h"
#include "replayed_game.h"

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;

// Centres of the controls a person clicks, in layout pixels.
constexpr int kButtonCentreX = 760;
constexpr int kNewGameCentreY = 116;
constexpr int kChangeLevelCentreY = 172;
constexpr int kEasyCentreX = 712;
constexpr int kEasyCentreY = 230;

}  // namespace

int OnScreen(int layoutPixels, double scale) {
    return static_cast<int>(std::lround(layoutPixels * scale));
}

std::int32_t WinAnEasyGame(GameUnderXvfb& game, unsigned long board, double scale,
                           std::int32_t storedSet) {
    const auto click = [&](int x, int y) {
        game.Click(board, OnScreen(x, scale), OnScreen(y, scale));
        std::this_thread::sleep_for(30ms);
    };
    // The painted board takes clicks; before it, a click might fall on no window of the game.
    std::this_thread::sleep_for(1s);

    // A new game and the EASY level, as the game under test will deal them.
    test_support::ReplayedGame replay(storedSet);
    core::Game& rules = replay.Rules();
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
