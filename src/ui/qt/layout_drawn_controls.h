#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>

class QPainter;
class QStyleOptionButton;

namespace zenthoria::ui {

// A control that draws itself as the layout draws it, at the layout's own size and in its font,
// stretched by the painter onto the box that the window's scale gives it. Its text therefore
// breaks into the lines it has at the layout's size and grows or shrinks with its box, never out
// of it, at any scale; and since the glyphs are drawn at the size they appear, not as a picture
// of text stretched, they stay crisp. Its font() is the layout's font, at the layout's size.
class LayoutDrawn {
  public:
    virtual ~LayoutDrawn() = default;

    // The control's size in layout pixels.
    void SetLayoutSize(QSize size) { layoutSize_ = size; }
    QSize LayoutSize() const { return layoutSize_; }

  protected:
    LayoutDrawn() = default;
    LayoutDrawn(const LayoutDrawn&) = delete;
    LayoutDrawn& operator=(const LayoutDrawn&) = delete;

    // From here on the painter draws in the control's layout pixels.
    void DrawInLayoutPixels(QPainter& painter, const QWidget& control) const;
    // A point on the control, in its layout pixels.
    QPoint InLayoutPixels(const QWidget& control, QPoint point) const;
    // The button's style option as at the layout's size (its font is already the layout's).
    void AtLayoutSize(QStyleOptionButton& option) const;

  private:
    QSize layoutSize_;
};

// An opaque label: lines broken at word boundaries, each centred, from the top (as set up by the
// layout's builder), or a single line of text.
class LayoutLabel : public QLabel, public LayoutDrawn {
  public:
    LayoutLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class LayoutPushButton : public QPushButton, public LayoutDrawn {
  public:
    LayoutPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A radio button whose text may wrap at word boundaries inside its own width, which QRadioButton
// does not do.
class LayoutRadioButton : public QRadioButton, public LayoutDrawn {
  public:
    LayoutRadioButton(const QString& text, bool wrapsText, QWidget* parent)
        : QRadioButton(text, parent), wrapsText_(wrapsText) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override;

  private:
    bool wrapsText_;
};

}  // namespace zenthoria::ui
