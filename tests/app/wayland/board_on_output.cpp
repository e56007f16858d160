/*
 * Translates between the layout's coordinates and the pixels of a compositor's output, then
 * presses and inspects the game's windows through that translation. A window's constructor takes
 * its scale from the game's own placement rule. Each area then passes through that layout scale,
 * the window's place in logical units and the output's scale, in that order. Clicks aim at pixels
 * found this way, and cell checks compare the same areas of a capture with tiles drawn to the same
 * size. Clearing a board relies on a replayed game whose deal must match the one on the screen.
 */
#include "board_on_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "board_cards.h"
#include "picture_difference.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_pictures.h"

namespace zenthoria::app::testing {

WindowOnOutput::WindowOnOutput(const ShownWindow& shown, int layoutWidth, int layoutHeight,
                               const GameOnCompositor& game)
    : shown_(shown),
      outputScale_(game.OutputScale()),
      outputLogicalWidth_(game.LogicalWidth()),
      outputLogicalHeight_(game.LogicalHeight()) {
    // A Wayland client learns nothing of the desktop beyond its output, which has no panels here.
    const ui::layout::Rect output{0, 0, outputLogicalWidth_, outputLogicalHeight_};
    const ui::WindowPlacement placement =
        ui::PlaceWindow(ui::layout::Size{layoutWidth, layoutHeight}, 1.0, {output, output});
    layoutScale_ = placement.scale;
    expectedWidth_ = placement.frame.width;
    expectedHeight_ = placement.frame.height;
}

bool WindowOnOutput::WhollyOnOutput() const {
    return shown_.left >= 0 && shown_.top >= 0 &&
           shown_.left + shown_.width <= outputLogicalWidth_ &&
           shown_.top + shown_.height <= outputLogicalHeight_;
}

OutputArea WindowOnOutput::Area(int left, int top, int width, int height) const {
    const ui::layout::Rect logical =
        ui::Scaled(ui::layout::Rect{left, top, width, height}, layoutScale_);
    // Output pixels lying wholly inside the logical rectangle: at a fractional scale the pixels
    // on its edges are shared with what lies beside it.
    const auto first = [&](int logicalEdge) {
        // The small allowance absorbs rounding in the product: 100 * 1.1 comes out just above 110,
        // and a bare ceil would give 111 and lose a whole pixel. An edge at 51 under scale 1.5
        // lies at 76.5, so the first whole pixel is 77.
        return static_cast<int>(std::ceil(logicalEdge * outputScale_ - 1e-9));
    };
    // The right and bottom edges are exclusive, so they round down; here the allowance saves
    // products just below a whole number, such as 100 * 1.15.
    const auto end = [&](int logicalEdge) {
        return static_cast<int>(std::floor(logicalEdge * outputScale_ + 1e-9));
    };
    return {first(shown_.left + logical.left), first(shown_.top + logical.top),
            end(shown_.left + logical.left + logical.width),
            end(shown_.top + logical.top + logical.height)};
}

int WindowOnOutput::OutputX(int layoutX) const {
    const OutputArea pixel = Area(layoutX, 0, 1, 1);
    // A pixel three wide gives left + 1, its middle. An area that holds no whole pixel can have
    // its right edge before its left, as with 77 and 76; the max then keeps the press at the left
    // edge.
    return pixel.left + std::max(0, pixel.Width() - 1) / 2;
}

int WindowOnOutput::OutputY(int layoutY) const {
    const OutputArea pixel = Area(0, layoutY, 1, 1);
    return pixel.top + std::max(0, pixel.Height() - 1) / 2;
}

OutputArea WindowOnOutput::Cell(const core::GameState& state, std::int32_t card) const {
    // Cards are numbered from 1, and the number is the index into the corners as it stands.
    const core::CardPoint corner = state.cardCorners[card];
    return Area(corner.x, corner.y, core::kCardSize, core::kCardSize);
}

void WindowOnOutput::ClickCard(GameOnCompositor& game, const core::GameState& state,
                               std::int32_t card) const {
    const core::CardPoint centre = test_support::CentreOf(state, card);
    ClickAt(game, centre.x, centre.y);
}

void WindowOnOutput::ClickAt(GameOnCompositor& game, int layoutX, int layoutY) const {
    game.Click(OutputX(layoutX), OutputY(layoutY));
}

void WindowOnOutput::ClickControl(GameOnCompositor& game,
                                  const ui::layout::WindowLayout& windowLayout,
                                  std::string_view name) const {
    // A control's place is in its parent's coordinates; a panel's is in the window's.
    int left = 0;
    int top = 0;
    // Climbs from the named control through its parents until a parent's name is empty, adding up
    // their places. Only the named control adds half its size: one at 10,20 of 40 x 30 in a panel
    // at 600,100 is pressed at 630,135. A name the layout lacks, at any step of the climb, throws.
    for (std::string_view part = name; !part.empty();) {
        const auto control =
            std::ranges::find(windowLayout.controls, part, &ui::layout::ControlLayout::name);
        if (control == windowLayout.controls.end()) {
            throw std::out_of_range("no control " + std::string(part));
        }
        left += control->place.left + (part == name ? control->place.width / 2 : 0);
        top += control->place.top + (part == name ? control->place.height / 2 : 0);
        part = control->parent;
    }
    ClickAt(game, left, top);
}

QImage Part(const QImage& output, const OutputArea& area) {
    return output.copy(area.left, area.top, area.Width(), area.Height());
}

bool WaitUntilCellShows(GameOnCompositor& game, const WindowOnOutput& window,
                        const core::GameState& state, std::int32_t card, int tile,
                        double tolerance) {
    const OutputArea cell = window.Cell(state, card);
    // Made once, at the cell's size in output pixels, so that it can be compared with each fresh
    // capture pixel for pixel.
    const QImage expected = Tile(tile, cell.Width(), cell.Height());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (test_support::MeanDifference(Part(game.CaptureOutput(), cell), expected) < tolerance) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void WinEasyBoard(GameOnCompositor& game, const WindowOnOutput& board,
                  test_support::ReplayedGame& replay) {
    const ui::layout::WindowLayout& boardLayout = ui::layout::BoardWindowLayout();
    board.ClickControl(game, boardLayout, ui::layout::board::kEasy);
    board.ClickControl(game, boardLayout, ui::layout::board::kChangeLevel);
    // The replay must change level before any card is looked up, since partners and corners are to
    // come from the EASY deal.
    replay.Rules().ChangeLevel(core::Level::Easy);

    const core::GameState& state = replay.State();
    // The pairs are not played into the replay, so this set records which cards are done: if card
    // 1 pairs with card 7, the loop passes over 7 later.
    std::set<std::int32_t> matched;
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        if (matched.contains(card)) {
            continue;
        }
        const std::int32_t partner = test_support::PartnerOf(state, card);
        board.ClickCard(game, state, card);
        board.ClickCard(game, state, partner);
        matched.insert({card, partner});
    }
}

QImage Tile(int tile, int width, int height) {
    // Loaded at the first call and kept, as waiting on a cell and other checks ask for tiles
    // repeatedly.
    static ui::BoardPictures pictures;
    // Tiles lie side by side in the strip, so tile 2 starts two card sizes from the left.
    const QImage picture = pictures.TileStrip()
                               .copy(core::kCardSize * tile, 0, core::kCardSize, core::kCardSize)
                               .convertToFormat(QImage::Format_RGB32);
    if (picture.width() == width && picture.height() == height) {
        return picture;
    }
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace zenthoria::app::testing
