#pragma once

#include <QImage>
#include <QWidget>
#include <cstddef>
#include <span>

namespace zenthoria::ui {

// Image1 of the reward window: shows a JPEG picture stretched to fill the frame exactly, its
// proportions not kept. It keeps the picture's bytes unchanged, so a saved picture is exactly the
// one shown, and decodes them on the first paint.
class PictureFrame : public QWidget {
  public:
    explicit PictureFrame(QWidget* parent);

    void SetPicture(std::span<const std::byte> jpeg);
    bool HasPicture() const { return !jpeg_.empty(); }
    std::span<const std::byte> PictureBytes() const { return jpeg_; }

    // The picture decoded and scaled to the frame; throws when it cannot be decoded.
    const QImage& FramedImage();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::span<const std::byte> jpeg_;
    QImage framed_;
    bool tried_ = false;
};

}  // namespace zenthoria::ui
