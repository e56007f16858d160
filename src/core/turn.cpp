#include <chrono>
#include <cstddef>

#include "core/game.h"

namespace zenthoria::core {

namespace {
constexpr std::chrono::milliseconds kMismatchPause{100};
}

std::int32_t Game::CardAt(std::int32_t x, std::int32_t y) const {
    // Strict on all four sides: the first pixel row and column of every cell belong to no card.
    for (std::int32_t card = 1; card <= state_.cardCount; ++card) {
        const CardPoint corner = state_.cardCorners[card];
        if (corner.x < x && x < corner.x + kCardSize && corner.y < y && y < corner.y + kCardSize) {
            return card;
        }
    }
    return 0;
}

void Game::PressAt(std::int32_t x, std::int32_t y) {
    const std::int32_t card = CardAt(x, y);
    if (card == 0 || state_.cards[card].locked) {
        return;
    }
    if (state_.turn == TurnState::NoCardOpen) {
        OpenFirstCard(card);
    } else if (state_.turn == TurnState::OneCardOpen) {
        OpenSecondCard(card);
    }
}

void Game::OpenFirstCard(std::int32_t card) {
    Card& first = state_.cards[card];
    first.shown = first.value;
    first.locked = true;
    state_.firstOpen = card;
    state_.turn = TurnState::OneCardOpen;
    effects_.PlayCue(Cue::Click, false);
    effects_.RedrawCards();
}

void Game::OpenSecondCard(std::int32_t card) {
    Card& second = state_.cards[card];
    second.shown = second.value;
    effects_.RedrawCards();
    if (second.value == state_.cards[state_.firstOpen].value) {
        KeepPair(card);
    } else {
        TurnBackPair(card);
    }
}

void Game::KeepPair(std::int32_t card) {
    state_.cards[card].locked = true;
    state_.firstOpen = 0;
    const auto laugh =
        static_cast<std::size_t>(generator_.NextBelow(static_cast<std::int32_t>(kLaughs.size())));
    effects_.PlayCue(kLaughs[laugh], true);
    ++state_.pairsFound;
    state_.turn = TurnState::NoCardOpen;
    if (state_.pairsFound == state_.cardCount / 2) {
        EndGame();
    }
}

void Game::EndGame() {
    // The clock is read as it stood when the press began: no tick is handled during a press.
    effects_.StopTimer();
    if (state_.elapsedSeconds <= kTimeLimitSeconds) {
        effects_.PlayCue(Cue::Fanfare, true);
        effects_.DisableBoard();
        effects_.ShowReward();
    } else {
        effects_.PlayCue(Cue::TooLate, true);
    }
}

void Game::TurnBackPair(std::int32_t card) {
    // The state says face down at once while the screen keeps both faces through the pause and
    // the cue, so the player gets a look at the wrong pair.
    state_.cards[card].shown = 0;
    Card& first = state_.cards[state_.firstOpen];
    first.shown = 0;
    first.locked = false;
    state_.firstOpen = 0;
    effects_.Pause(kMismatchPause);
    effects_.PlayCue(Cue::WrongPair, true);
    effects_.RedrawCards();
    state_.turn = TurnState::NoCardOpen;
}

}  // namespace zenthoria::core
