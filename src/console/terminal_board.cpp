/*
 * Prints the game's board, cues and reward as text and keeps its clock without a timer thread.
 * Effects that change the clock text or the timer only store state: the text appears with the next
 * printed board, and ticks wait until the input loop asks for them through TakeDueTick. The board
 * is read afresh from the attached game at each print, so no copy of the cards can go stale.
 */
#include "console/terminal_board.h"

#include <exception>
#include <iomanip>
#include <ostream>
#include <thread>
#include <utility>

namespace zenthoria::console {

TerminalBoard::TerminalBoard(std::ostream& out, std::function<std::int32_t()> nextRewardPicture)
    : out_(out), nextRewardPicture_(std::move(nextRewardPicture)) {}

// Printed lines cannot be updated in place, so redrawing the cards and repainting everything both
// print the whole board again.
void TerminalBoard::RedrawCards() noexcept {
    PrintBoard();
}

void TerminalBoard::RepaintAll() noexcept {
    PrintBoard();
}

void TerminalBoard::ShowClockText(std::string_view text) noexcept {
    clockText_ = text;
}

void TerminalBoard::StartTimer() noexcept {
    timerRunning_ = true;
    // The first tick comes a full second after the start, whatever deadline an earlier run left
    // behind.
    nextTick_ = Clock::now() + std::chrono::seconds(1);
}

void TerminalBoard::ShowReward() noexcept {
    // The callback may throw, and an exception leaving this noexcept function would end the
    // program. Either way the player is told to press Enter.
    try {
        const std::int32_t picture = nextRewardPicture_();
        out_ << "You cleared the board in time! Reward picture " << picture
             << " is yours.\nPress Enter to go back to the board.\n";
    } catch (const std::exception& error) {
        out_ << "Zenthoria: " << error.what() << "\nPress Enter to go back to the board.\n";
    }
}

namespace {

// What each cue sounds like, for a player who reads instead of hears.
std::string_view CueInWords(std::string_view name) {
    if (name == "ID_CLICK1") {
        return "*click*";
    }
    if (name == "ID_CLICK2") {
        return "*clack* not a pair";
    }
    if (name.starts_with("ID_LAUGH")) {
        return "*laughter* a pair!";
    }
    if (name == "ID_FIN") {
        return "*fanfare*";
    }
    if (name == "ID_FIN2") {
        return "*sad trombone* cleared, but after 300 seconds";
    }
    // A name without wording of its own is printed as it is. The result then views the caller's
    // text, so it must be used while that text is alive.
    return name;
}

}  // namespace

// A cue in words takes no time to "play", so there is nothing to wait for.
void TerminalBoard::PlayCue(std::string_view name, bool /*wait*/) noexcept {
    out_ << "  " << CueInWords(name) << '\n';
}

void TerminalBoard::Pause(std::chrono::milliseconds duration) noexcept {
    // Without the flush, text written before the pause might show up only after it.
    out_.flush();
    std::this_thread::sleep_for(duration);
}

bool TerminalBoard::TakeDueTick(Clock::time_point now) {
    if (!timerRunning_ || now < nextTick_) {
        return false;
    }
    // Stepping from the old deadline rather than from `now` loses no seconds. With a deadline at
    // 10.0 s and `now` at 12.5 s, three calls return true and move it to 13.0 s; the fourth
    // returns false.
    nextTick_ += std::chrono::seconds(1);
    return true;
}

void TerminalBoard::PrintBoard() {
    if (game_ == nullptr) {
        return;
    }
    const core::GameState& state = game_->State();
    out_ << "\n     ";
    for (int col = 1; col <= core::GridColumns; ++col) {
        out_ << std::setw(4) << col;
    }
    out_ << "      " << clockText_ << '\n';
    // The row count follows the number of cards in play, so a smaller level prints fewer rows.
    const std::int32_t rows = state.CardCount / core::GridColumns;
    for (std::int32_t row = 0; row < rows; ++row) {
        out_ << std::setw(4) << row + 1 << ' ';
        for (std::int32_t col = 0; col < core::GridColumns; ++col) {
            // Cards are numbered from 1, row by row: row 0, column 0 is card 1, and the next row
            // starts at GridColumns + 1.
            const std::int32_t shown = state.Cards[row * core::GridColumns + col + 1].Shown;
            if (shown == 0) {
                out_ << "  ??";
            } else {
                out_ << std::setw(4) << shown;
            }
        }
        out_ << '\n';
    }
    out_ << "Pairs found: " << state.PairsFound << " of " << state.CardCount / 2 << '\n';
    out_.flush();
}

}  // namespace zenthoria::console
