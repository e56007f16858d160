#include "ui/win32/board_window.h"

#include <optional>
#include <string>
#include <utility>

#include "assets/cue_names.h"
#include "settings/run_counters.h"
#include "ui/common/game_start.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/clock_timer.h"
#include "ui/win32/display_scale.h"
#include "ui/win32/error_box.h"
#include "ui/win32/reward_window.h"

namespace zenthoria::ui::win32 {
namespace {

namespace names = layout::board;

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kTickMilliseconds = 1000;
// The point of a mouse message, in device pixels of the client area; negative beyond the left or
// top edge.
POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

BoardWindow::BoardWindow(settings::SettingsStore& settings, CuePlayback playCue)
    : settings_(settings), playCue_(std::move(playCue)), game_(*this) {
    Create("ZenthoriaBoard", PlacementOnScreen(), nullptr, true);
    pictures_.SetScale(Scale());
    controls_.emplace(Handle(), layout::BoardWindowLayout(), Scale());
    StartWindowTimer(Handle(), kClockTimer, kTickMilliseconds);
    timerRunning_ = true;
    StartGame(game_, settings_, &ReportCurrentFailure);
}

BoardWindow::~BoardWindow() {
    Destroy();
}

void BoardWindow::SaveRunCounter() noexcept {
    if (runCounterSaved_) {
        return;
    }
    runCounterSaved_ = true;
    try {
        settings::SaveRunCounter(settings_, game_.RunCounter());
    } catch (...) {
        ReportCurrentFailure();
    }
}

LRESULT BoardWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (controls_) {
        if (const auto handled =
                controls_->HandleControlMessage(Handle(), message, wParam, lParam)) {
            return *handled;
        }
    }
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        // Every press of the left, right or middle button on the board itself, also each press
        // of a double click; presses on the controls go to the controls.
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            // The game knows the board in layout pixels.
            const POINT point = PointOf(lParam);
            game_.PressAt(Unscaled(point.x, Scale()), Unscaled(point.y, Scale()));
            return 0;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && controls_) {
                Clicked(controls_->NameOf(wParam));
            }
            return 0;
        case WM_TIMER:
            if (wParam == kClockTimer) {
                game_.ClockTick();
            }
            return 0;
        // A screen that changes its size, its set of monitors, its density or its taskbar
        // must not leave a window that the player cannot move cut off or on a monitor that is
        // gone: both windows are fitted and placed again.
        case WM_DISPLAYCHANGE:
            FollowScreen();
            break;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETWORKAREA) {
                FollowScreen();
            }
            break;
        case WM_DPICHANGED: {
            // The window moves to a monitor of another density, or the density changed: at the
            // new scale, where Windows suggests, kept whole on that monitor.
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            Place(PlaceWindowNear(
                layout::BoardWindowLayout().clientSize, ScaleOfDpi(HIWORD(wParam)),
                ScreenAreasOf(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)),
                suggested.left, suggested.top));
            if (reward_ != nullptr) {
                reward_->FollowBoard();
            }
            return 0;
        }
        case WM_CLOSE:
            // Closing the board window, by any route, ends the game without a question.
            PostQuitMessage(0);
            return 0;
        case WM_SYSCOMMAND:
            // The taskbar's Close comes here, the board being the taskbar's window. Handled
            // before DefWindowProc, which ignores it while the reward keeps the board disabled.
            if ((wParam & 0xFFF0U) == SC_CLOSE) {
                PostQuitMessage(0);
                return 0;
            }
            break;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The process may be ended as soon as this returns: shut down in order now.
            if (wParam != FALSE && sessionEnd_) {
                sessionEnd_();
            }
            return 0;
        case WM_DESTROY:
            KillTimer(Handle(), kClockTimer);
            timerRunning_ = false;
            SaveRunCounter();
            return 0;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

WindowPlacement BoardWindow::PlacementOnScreen() {
    const GameScreen screen = CurrentGameScreen();
    return PlaceWindow(layout::BoardWindowLayout().clientSize, screen.monitorScale, screen.areas);
}

void BoardWindow::FollowScreen() {
    Place(PlacementOnScreen());
    if (reward_ != nullptr) {
        reward_->FollowBoard();
    }
}

void BoardWindow::Rescaled() {
    pictures_.SetScale(Scale());
    if (controls_) {
        controls_->Rescale(Scale());
    }
}

void BoardWindow::Clicked(std::string_view control) {
    if (control == names::kNewGame) {
        game_.NewGame();
    } else if (control == names::kChangeLevel) {
        ChangeLevel();
    } else if (control == names::kExit) {
        PostQuitMessage(0);
    }
}

void BoardWindow::ChangeLevel() {
    const bool easy = SendMessageA(controls_->Find(names::kEasy), BM_GETCHECK, 0, 0) == BST_CHECKED;
    game_.ChangeLevel(easy ? core::Level::Easy : core::Level::Hard);
}

void BoardWindow::Paint() {
    const PaintScope paint(Handle());
    const layout::Rect background = Scaled(kBackgroundPlace, Scale());
    const layout::Rect sidePanel = Scaled(kSidePanelPlace, Scale());
    DrawBitmap(paint.Context(), pictures_.Background(), background.left, background.top);
    DrawBitmap(paint.Context(), pictures_.SidePanel(), sidePanel.left, sidePanel.top);
    DrawCards(paint.Context());
}

// Each card is a plain opaque copy of its tile, from the strip scaled to the card's cell.
void BoardWindow::DrawCards(HDC target) {
    const core::GameState& state = game_.State();
    // One surface for the pass; the strip of the cell's size is selected into it when it changes.
    std::optional<BitmapSurface> tiles;
    HBITMAP selected = nullptr;
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        const core::CardPoint corner = state.cardCorners[card];
        const layout::Rect cell =
            Scaled(layout::Rect{corner.x, corner.y, core::kCardSize, core::kCardSize}, Scale());
        const HBITMAP strip = pictures_.Tiles({cell.width, cell.height});
        if (!tiles) {
            tiles.emplace(strip);
        } else if (strip != selected) {
            SelectObject(tiles->Context(), strip);
        }
        selected = strip;
        BitBlt(target, cell.left, cell.top, cell.width, cell.height, tiles->Context(),
               cell.width * state.cards[card].shown, 0, SRCCOPY);
    }
}

void BoardWindow::RedrawCards() noexcept {
    try {
        // Straight onto the window, not through a paint request: the cards are on screen when
        // this returns, also in the middle of a press.
        const WindowSurface surface(Handle());
        DrawCards(surface.Context());
        GdiFlush();
    } catch (...) {
        ReportCurrentFailure();
    }
}

void BoardWindow::RepaintAll() noexcept {
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void BoardWindow::ShowClockText(std::string_view text) noexcept {
    try {
        // The label alone is repainted, at the next paint request.
        SetWindowTextA(controls_->Find(names::kClock), std::string(text).c_str());
    } catch (...) {
        ReportCurrentFailure();
    }
}

void BoardWindow::StartTimer() noexcept {
    try {
        StartWindowTimer(Handle(), kClockTimer, kTickMilliseconds);
        timerRunning_ = true;
    } catch (...) {
        timerRunning_ = false;
        ReportCurrentFailure();
    }
}

void BoardWindow::StopTimer() noexcept {
    KillTimer(Handle(), kClockTimer);
    timerRunning_ = false;
}

void BoardWindow::DisableBoard() noexcept {
    EnableWindow(Handle(), FALSE);
}

void BoardWindow::ShowReward() noexcept {
    if (reward_ != nullptr) {
        reward_->Show();
    }
}

void BoardWindow::PlayCue(core::Cue cue, bool wait) noexcept {
    if (playCue_) {
        playCue_(assets::CueResourceName(cue), wait);
    }
}

void BoardWindow::Pause(std::chrono::milliseconds duration) noexcept {
    // The game blocks on purpose: a wrong pair stays on screen and later presses wait their turn.
    Sleep(static_cast<DWORD>(duration.count()));
}

}  // namespace zenthoria::ui::win32
