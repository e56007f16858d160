#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <span>

#include "ui/qt/decoding_picture.h"
#include "ui/qt/scaled_picture.h"

class QPushButton;

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui {

class BoardWindow;
class PictureFrame;

// The reward window (Tgame2, "game2"): after every timely win it shows the next of the sixteen
// reward pictures, offers to save it, and leads back to the board.
class RewardWindow : public QWidget {
  public:
    // Built hidden, and cheaply: its native window and its background picture wait for the first
    // show, which most runs never reach; Back lets go of the pictures again until the next win.
    // The board window is the one Back enables again, and the one it lies over, at its scale.
    RewardWindow(BoardWindow& board, settings::SettingsStore& settings);

    // Lays the window out again over the board window, at the board's scale; every showing does
    // it too.
    void FitOverBoard();

    const PictureFrame& Frame() const { return *frame_; }

    // Shows the shown window again with a new native window, as the board's ShowAnew, and the
    // picture it had: a showing that is no new reward.
    void ShowAnew();
    // A hidden window forgets its native window: the next showing makes a new one.
    void DropHiddenNativeWindow();

    void setVisible(bool visible) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void StartDecodingBackground();
    void LetGoOfPictures();
    void BelongToBoard();
    void ShowNextPicture();
    void Back();
    void Save();

    BoardWindow& board_;
    settings::SettingsStore& settings_;
    std::span<const std::byte> backgroundJpeg_;
    std::optional<DecodingPicture> background_;  // decoding from a show on, until Back
    ScaledPicture scaledBackground_;
    double scale_ = 1.0;         // layout pixels to the window's own
    bool showingAgain_ = false;  // the next showing keeps the picture
    PictureFrame* frame_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace zenthoria::ui
