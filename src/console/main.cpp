// The game in a terminal: the same rules and the same per-user counters as the windowed game.

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "console/terminal_board.h"
#include "core/game.h"
#include "settings/run_counters.h"
#include "settings/settings_store.h"
#include "settings/user_settings.h"

namespace {

using zenthoria::core::BoardMargin;
using zenthoria::core::CardSize;
using zenthoria::core::Game;
using zenthoria::core::GridColumns;
using zenthoria::core::Level;

void ReportError(const std::exception& error) {
    std::cerr << "Zenthoria: " << error.what() << '\n';
}

void PrintHelp() {
    std::cout << "Turn a card: its row and column, e.g. \"3 7\".  n: new game,  e: EASY,  h: HARD,"
                 "  q: quit\n";
}

// Delivers the clock ticks that fell due while the player was thinking.
void CatchUpClock(Game& game, zenthoria::console::TerminalBoard& board) {
    // The time is read once, so the loop has a fixed end and delivers only the ticks due at this
    // moment.
    const auto now = zenthoria::console::TerminalBoard::Clock::now();
    while (board.TakeDueTick(now)) {
        game.ClockTick();
    }
}

}  // namespace

int main() {
    std::unique_ptr<zenthoria::settings::SettingsStore> settings =
        zenthoria::settings::OpenUserSettings();
    // The lambda keeps a reference to `settings`, which is declared before the board and therefore
    // outlives it.
    zenthoria::console::TerminalBoard board(
        std::cout, [&] { return zenthoria::settings::AdvancePicCounter(*settings); });
    Game game(board);
    // Board and game need each other: the game takes the board when it is built, and the board
    // gets the game here. Until then the board prints nothing.
    board.Attach(game);

    try {
        zenthoria::settings::StartRunCounter(*settings, game.SetCounter());
    } catch (const std::exception& error) {
        ReportError(error);  // the board is still dealt, so the game stays playable
    }
    game.StartUpGame();

    std::cout << "Zenthoria: find the pairs. Clear the board within 300 seconds to win.\n";
    PrintHelp();
    board.RepaintAll();

    std::string line;
    // The comma operator prints the prompt before each read, and only getline decides whether to
    // go on. End of input therefore leaves the loop just as "q" does, and the counter is still
    // saved.
    while (std::cout << "> " << std::flush, std::getline(std::cin, line)) {
        // Ticks come before the command, so a move is judged by the time that has really passed.
        CatchUpClock(game, board);
        // While the reward is showing, the whole line only serves to dismiss it: even "q" or a
        // card position typed here is not carried out.
        if (!board.BoardEnabled()) {
            board.EnableBoard();  // back from the reward
            board.RepaintAll();
            continue;
        }
        std::istringstream words(line);
        std::string command;
        // An empty line leaves `command` empty and matches no branch below, so its only effect is
        // the ticks delivered above.
        words >> command;
        if (command == "q") {
            break;
        } else if (command == "n") {
            game.NewGame();
        } else if (command == "e" || command == "h") {
            game.ChangeLevel(command == "e" ? Level::Easy : Level::Hard);
        } else if (int row = 0, col = 0; std::istringstream(line) >> row >> col && row >= 1 &&
                                         row <= GridColumns && col >= 1 && col <= GridColumns) {
            // PressAt takes pixels, x first, so the typed position becomes the centre of that
            // card. "3 7" gives x = margin + 6.5 cards and y = margin + 2.5 cards.
            game.PressAt(BoardMargin + CardSize * (col - 1) + CardSize / 2,
                         BoardMargin + CardSize * (row - 1) + CardSize / 2);
        } else if (!command.empty()) {
            PrintHelp();
        }
    }

    // A failed save is reported but leaves the exit status at 0.
    try {
        zenthoria::settings::SaveRunCounter(*settings, game.State().SetCounter);
    } catch (const std::exception& error) {
        ReportError(error);
    }
    return 0;
}
