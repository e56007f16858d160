// The yardstick for the game's start-up and click response: the least a Qt Widgets program does
// to show a window of the board's size, paint it, and repaint a card-sized cell at a press, built
// with the same compiler, flags and Qt.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int kCellSize = 60;

class MinimalWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(16, 48, 192));
        if (pressedCell_.isValid()) {
            painter.fillRect(pressedCell_, QColor(240, 200, 32));
        }
    }

    // Repainted at once, as the game repaints its cards.
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint point = event->position().toPoint();
        pressedCell_ = QRect(point.x() / kCellSize * kCellSize, point.y() / kCellSize * kCellSize,
                             kCellSize, kCellSize);
        repaint(pressedCell_);
    }

  private:
    QRect pressedCell_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    MinimalWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(884, 670);
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
