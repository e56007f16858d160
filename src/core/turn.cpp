#include <chrono>
#include <string>

#include "core/game.h"

namespace zenthoria::core {

namespace {
constexpr std::chrono::milliseconds kMismatchPause{100};
}

std::int32_t Game::CardAt(std::int32_t x, std::int32_t y) const {
    // Strict on all four sides: the first pixel row and column of every cell belong to no card.
    for (std::int32_t card = 1; card <= state_.CardCount; ++card) {
        const CardPoint corner = state_.CardPos[card];
        if (corner.x < x && x < corner.x + CardSize && corner.y < y && y < corner.y + CardSize) {
            return card;
        }
    }
    return 0;
}

void Game::PressAt(std::int32_t x, std::int32_t y) {
    const std::int32_t card = CardAt(x, y);
    if (card == 0 || state_.Cards[card].Locked) {
        return;
    }
    if (state_.Turn == TurnState::Hich) {
        OpenFirstCard(card);
    } else if (state_.Turn == TurnState::Yekibazshode) {
        OpenSecondCard(card);
    }
}

void Game::OpenFirstCard(std::int32_t card) {
    TCardRec& first = state_.Cards[card];
    first.Shown = first.Value;
    first.Locked = true;
    state_.FirstOpen = card;
    state_.Turn = TurnState::Yekibazshode;
    effects_.PlayCue("ID_CLICK1", false);
    effects_.RedrawCards();
}

void Game::OpenSecondCard(std::int32_t card) {
    TCardRec& second = state_.Cards[card];
    second.Shown = second.Value;
    effects_.RedrawCards();
    if (second.Value == state_.Cards[state_.FirstOpen].Value) {
        KeepPair(card);
    } else {
        TurnBackPair(card);
    }
}

void Game::KeepPair(std::int32_t card) {
    state_.Cards[card].Locked = true;
    state_.FirstOpen = 0;
    const std::int32_t laugh = generator_.GenBelow(3);
    effects_.PlayCue("ID_LAUGH" + std::to_string(laugh), true);
    ++state_.PairsFound;
    state_.Turn = TurnState::Hich;
    if (state_.PairsFound == state_.CardCount / 2) {
        EndGame();
    }
}

void Game::EndGame() {
    // The clock is read as it stood when the press began: no tick is handled during a press.
    effects_.StopTimer();
    if (state_.ElapsedSeconds <= TimeLimitSeconds) {
        effects_.PlayCue("ID_FIN", true);
        effects_.DisableBoard();
        effects_.ShowReward();
    } else {
        effects_.PlayCue("ID_FIN2", true);
    }
}

void Game::TurnBackPair(std::int32_t card) {
    // The state says face down at once while the screen keeps both faces through the pause and
    // the cue, so the player gets a look at the wrong pair.
    state_.Cards[card].Shown = 0;
    TCardRec& first = state_.Cards[state_.FirstOpen];
    first.Shown = 0;
    first.Locked = false;
    state_.FirstOpen = 0;
    effects_.Pause(kMismatchPause);
    effects_.PlayCue("ID_CLICK2", true);
    effects_.RedrawCards();
    state_.Turn = TurnState::Hich;
}

}  // namespace zenthoria::core
