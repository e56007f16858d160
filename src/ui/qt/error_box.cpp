#include "ui/qt/error_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "ui/qt/session/dialog_marking.h"

namespace zenthoria::ui {
namespace {

// The game's window that a failure belongs to: the one the player works in, or else the one on
// top (the reward window lies over the board).
QWidget* OwnerWindow() {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && (owner == nullptr || window->windowType() == Qt::Dialog)) {
                owner = window;
            }
        }
    }
    return owner;
}

class MessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

    // Off the screen, with no native window: shown again, it has a new one.
    void SetAside() {
        hide();
        destroy();
    }
};

// A box that is open, and the window it belongs to, whose native window may be made anew.
struct OpenBox {
    QPointer<MessageBox> box;
    QPointer<QWidget> owner;
};

// Innermost last: a failure while a box is open (a paint, a tick) opens another over it.
std::vector<OpenBox>& OpenBoxes() {
    static std::vector<OpenBox> boxes;
    return boxes;
}

void ShowBelongingTo(QMessageBox& box, QWidget* owner) {
    // No parent widget: the board window may be disabled, and a box must never be. The window
    // system still learns whose box it is, so that it comes up over that window: a Wayland
    // compositor places every window itself, and puts a transient window over its parent.
    if (owner != nullptr && owner->windowHandle() != nullptr) {
        box.winId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
    }
    box.show();
    if (box.windowHandle() != nullptr) {
        MarkAsDialogForCompositor(*box.windowHandle());
    }
}

void ShowMessageBox(const QString& caption, const QString& text) {
    MessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // A loop of its own rather than exec(), which would end when the box is set aside.
    QEventLoop untilClosed;
    QObject::connect(&box, &QDialog::finished, &untilClosed, &QEventLoop::quit);
    OpenBoxes().push_back({&box, OwnerWindow()});
    ShowBelongingTo(box, OpenBoxes().back().owner);
    untilClosed.exec(QEventLoop::DialogExec);
    OpenBoxes().pop_back();
}

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = ShowMessageBox;
    return presenter;
}

}  // namespace

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

void ShowErrorBox(const QString& message) {
    Presenter()(QString::fromLatin1(kApplicationTitle), WithFullStop(message));
}

void ShowStartFailureBox(const QString& message) {
    Presenter()(QStringLiteral("Application Error"), WithFullStop(message));
}

OpenBoxesSetAside::OpenBoxesSetAside() {
    for (auto open = OpenBoxes().rbegin(); open != OpenBoxes().rend(); ++open) {
        if (open->box) {
            open->box->SetAside();
        }
    }
}

OpenBoxesSetAside::~OpenBoxesSetAside() {
    for (OpenBox& open : OpenBoxes()) {
        if (open.box) {
            QWidget* owner = open.owner;
            ShowBelongingTo(*open.box,
                            owner != nullptr && owner->isVisible() ? owner : OwnerWindow());
        }
    }
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(),
                         presenter ? std::move(presenter) : ErrorBoxPresenter(ShowMessageBox));
}

}  // namespace zenthoria::ui
