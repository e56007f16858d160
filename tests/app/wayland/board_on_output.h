// Where the game's windows show their layouts on the compositor's output, and which cards the
// game under test has dealt: what the Wayland tests press and what they expect to see.
#pragma once

#include <QImage>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "game_on_compositor.h"
#include "replayed_game.h"
#include "ui/layout/window_layout.h"

namespace zenthoria::app::testing {

inline constexpr int kBoardWidth = 884;
inline constexpr int kBoardHeight = 670;
inline constexpr int kRewardWidth = 880;
inline constexpr int kRewardHeight = 670;

// A rectangle of the output, in its pixels: [left, right) by [top, bottom).
struct OutputArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// One of the game's windows as the compositor shows it, with the scale at which the game lays it
// out there (layout pixels to the layout's logical units; below 1 where it would not fit).
class WindowOnOutput {
  public:
    WindowOnOutput(const ShownWindow& shown, int layoutWidth, int layoutHeight,
                   const GameOnCompositor& game);

    // The scale the game's own rule gives the window on this output, and the size it makes.
    double LayoutScale() const { return layoutScale_; }
    int ExpectedWidth() const { return expectedWidth_; }
    int ExpectedHeight() const { return expectedHeight_; }
    bool WhollyOnOutput() const;

    // The output's pixels that a rectangle of the layout covers wholly.
    OutputArea Area(int left, int top, int width, int height) const;
    // The output pixel at a point of the layout (its middle, as far as the pixels allow).
    int OutputX(int layoutX) const;
    int OutputY(int layoutY) const;

    // A card's cell; its last output pixel is (right - 1, bottom - 1).
    OutputArea Cell(const core::GameState& state, std::int32_t card) const;
    void ClickCard(GameOnCompositor& game, const core::GameState& state, std::int32_t card) const;
    void ClickAt(GameOnCompositor& game, int layoutX, int layoutY) const;
    // A press in the middle of the window's control of that name, where its layout puts it.
    void ClickControl(GameOnCompositor& game, const ui::layout::WindowLayout& windowLayout,
                      std::string_view name) const;

  private:
    ShownWindow shown_;
    double outputScale_;
    int outputLogicalWidth_;
    int outputLogicalHeight_;
    double layoutScale_ = 1.0;
    int expectedWidth_ = 0;
    int expectedHeight_ = 0;
};

// A part of a picture of the whole output.
QImage Part(const QImage& output, const OutputArea& area);

// Waits until the card's cell shows the tile (0: the card back), as the game scales it, within a
// mean difference of `tolerance`; false when the time is up.
bool WaitUntilCellShows(GameOnCompositor& game, const WindowOnOutput& window,
                        const core::GameState& state, std::int32_t card, int tile,
                        double tolerance);

// Changes the level to EASY and clears the board pair by pair, as a person would, within the
// time of a timely win; `replay` follows. The game takes the presses in order, each pair's laugh
// played out, so the reward window comes some while after this returns.
void WinEasyBoard(GameOnCompositor& game, const WindowOnOutput& board,
                  test_support::ReplayedGame& replay);

// Tile `tile` of the embedded tile strip (0: the card back), smoothly scaled to a size as the
// game scales its pictures.
QImage Tile(int tile, int width, int height);

}  // namespace zenthoria::app::testing
