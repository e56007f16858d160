#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace zenthoria::core {
namespace {

// Carries out nothing, so the figures are the rules' own cost.
class SilentEffects : public Effects {
  public:
    void RedrawCards() noexcept override {}
    void RepaintAll() noexcept override {}
    void ShowClockText(std::string_view) noexcept override {}
    bool TimerRunning() const noexcept override { return true; }
    void StartTimer() noexcept override {}
    void StopTimer() noexcept override {}
    void DisableBoard() noexcept override {}
    void ShowReward() noexcept override {}
    void PlayCue(Cue, bool) noexcept override {}
    void Pause(std::chrono::milliseconds) noexcept override {}
};

// The first run's board, where cards 1 and 100 hold different pairs.
void StartFirstRun(Game& game) {
    game.SetRunCounter(1);
    game.StartUpGame();
}

// Start-up at the highest run count: 100 deals, 10,000 draws.
void BM_StartUpGameRunCount100(benchmark::State& state) {
    SilentEffects effects;
    for (auto _ : state) {
        Game game(effects);
        game.SetRunCounter(100);
        game.StartUpGame();
        auto firstValue = game.State().cards[1].value;
        benchmark::DoNotOptimize(firstValue);
    }
}
BENCHMARK(BM_StartUpGameRunCount100)->Unit(benchmark::kMicrosecond);

// One press that opens a first card and one that turns a wrong pair back: the hit test over all
// hundred cells plus the state changes.
void BM_PressAtOpenAndMismatch(benchmark::State& state) {
    SilentEffects effects;
    Game game(effects);
    StartFirstRun(game);  // card 100 is the last cell the hit test tries
    for (auto _ : state) {
        game.PressAt(50, 50);
        game.PressAt(590, 590);
    }
    auto turn = game.State().turn;
    benchmark::DoNotOptimize(turn);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PressAtOpenAndMismatch)->Unit(benchmark::kNanosecond);

// A press that hits nothing, as most stray clicks do.
void BM_PressAtMiss(benchmark::State& state) {
    SilentEffects effects;
    Game game(effects);
    StartFirstRun(game);
    for (auto _ : state) {
        game.PressAt(620, 620);
    }
    auto turn = game.State().turn;
    benchmark::DoNotOptimize(turn);
}
BENCHMARK(BM_PressAtMiss)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zenthoria::core
