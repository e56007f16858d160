#pragma once

#include <cstdint>

#include "core/deal_generator.h"
#include "core/effects.h"
#include "core/game_state.h"

namespace zenthoria::core {

// The rules of the game: the board, the deal, the turns, the clock and the commands. One instance
// per program; it acts on the outside world only through the Effects it is given.
class Game {
  public:
    explicit Game(Effects& effects) : effects_(effects) {}

    // Lays out the grid and replays the run counter's worth of deals, so each run count gives its
    // own first board.
    void StartUpGame();
    // Deals cards 1..cardCount anew and turns every one of them face down.
    void Deal();
    // A mouse press at (x, y) in the board window's client pixels, whichever button.
    void PressAt(std::int32_t x, std::int32_t y);
    // One tick of the one-second clock.
    void ClockTick();
    // "Start a new game": a new deal on the current level.
    void NewGame();
    // "Change the game level": a new deal on the given level, unless it is the current one.
    void ChangeLevel(Level level);

    const GameState& State() const { return state_; }
    // The settings store sets the run counter before start-up and saves it at exit.
    std::int32_t RunCounter() const { return state_.runCounter; }
    void SetRunCounter(std::int32_t runCounter) { state_.runCounter = runCounter; }

  private:
    // The card whose cell strictly contains the point, among cards 1..cardCount; 0 for none.
    std::int32_t CardAt(std::int32_t x, std::int32_t y) const;
    void OpenFirstCard(std::int32_t card);
    void OpenSecondCard(std::int32_t card);
    void KeepPair(std::int32_t card);
    void TurnBackPair(std::int32_t card);
    void EndGame();
    void StartTimerIfStopped();
    void DealPass(std::int32_t firstCard, std::int32_t lastCard, std::int32_t pairs);

    // Tests watch the generator through this, to count the draws a step makes.
    friend struct GameInspector;

    Effects& effects_;
    DealGenerator generator_;
    GameState state_;
};

}  // namespace zenthoria::core
