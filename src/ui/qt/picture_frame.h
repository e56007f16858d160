#pragma once

#include <QImage>
#include <QWidget>
#include <cstddef>
#include <span>

namespace zenthoria::ui {

// Image1 of the reward window: shows a JPEG picture stretched to fill the frame exactly, its
// proportions not kept. It keeps the picture's bytes unchanged, so a saved picture is exactly the
// one shown.
class PictureFrame : public QWidget {
  public:
    explicit PictureFrame(QWidget* parent);

    // Decodes the picture and scales it to the frame. A picture that cannot be decoded throws
    // and changes nothing: the frame goes on showing, and holding, the picture it had.
    void SetPicture(std::span<const std::byte> jpeg);
    bool HasPicture() const { return !jpeg_.empty(); }
    // The bytes of the picture the frame shows.
    std::span<const std::byte> PictureBytes() const { return jpeg_; }

    // The picture as decoded and scaled to the frame; empty before the first picture and while
    // let go.
    const QImage& FramedImage() const { return framed_; }

    // Lets go of the decoded picture while the frame is not seen. The frame keeps the picture's
    // bytes and decodes them again at its next paint, unless a new picture comes first.
    void LetGoOfDecoded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A frame that changes size with its window's scale scales its picture anew.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Frame(std::span<const std::byte> jpeg);

    std::span<const std::byte> jpeg_;
    QImage framed_;
};

}  // namespace zenthoria::ui
