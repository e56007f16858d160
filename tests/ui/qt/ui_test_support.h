#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "picture_difference.h"
#include "settings/file_settings_store.h"
#include "temporary_folder.h"
#include "ui/qt/board_window.h"
#include "ui/qt/error_box.h"

class QWidget;

namespace zenthoria::ui::testing {

// A settings store of its own for each test, in a temporary configuration folder.
class TestSettings {
  public:
    TestSettings() : store_(folder_.Path()) {}
    settings::FileSettingsStore& Store() { return store_; }
    const std::string& ConfigDir() const { return folder_.Path(); }

  private:
    test_support::TemporaryFolder folder_;
    settings::FileSettingsStore store_;
};

// Keeps the cues the game asked for, and returns at once.
class CueRecorder {
  public:
    CuePlayback Playback() {
        return [this](std::string_view name, bool wait) {
            cues_.emplace_back(std::string(name), wait);
        };
    }
    const std::vector<std::pair<std::string, bool>>& Cues() const { return cues_; }

  private:
    std::vector<std::pair<std::string, bool>> cues_;
};

// Takes the place of the error box while it lives, keeping (caption, text) of every box.
class ErrorBoxRecorder {
  public:
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    const std::vector<std::pair<QString, QString>>& Boxes() const { return boxes_; }

  private:
    std::vector<std::pair<QString, QString>> boxes_;
    ErrorBoxPresenter previous_;
};

// The window's child of that object name (see control_names.h); null when there is none.
template <typename Control>
Control* FindControl(const QObject& window, const char* name) {
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// The widget's pixels as painted, one 0xffRRGGBB word a pixel.
QImage Grab(QWidget& widget);

using test_support::MeanDifference;

// The middle of a card's cell, where a click opens the card.
QPoint CellCentre(const core::GameState& state, std::int32_t card);

}  // namespace zenthoria::ui::testing
