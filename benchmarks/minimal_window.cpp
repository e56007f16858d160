// The yardstick for the game's start-up time: the least a Qt Widgets program does to show a
// window of the board's size and paint it, built with the same compiler, flags and Qt.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class MinimalWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter(this).fillRect(rect(), QColor(16, 48, 192));
    }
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
