#pragma once

#include <QRadioButton>

namespace zenthoria::ui {

// A radio button whose text wraps at word boundaries inside its own width, which QRadioButton
// does not do.
class WrappingRadioButton : public QRadioButton {
  public:
    WrappingRadioButton(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zenthoria::ui
