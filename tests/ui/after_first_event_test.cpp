// Work put off until a window's first event of a kind: run once, from the event loop.
#include "ui/after_first_event.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QWidget>

namespace zenthoria::ui {
namespace {

TEST(AfterFirstEvent, RunsOnceFromTheEventLoopAfterTheFirstEventOfItsKind) {
    QWidget window;
    int runs = 0;
    const AfterFirstEvent deferred(window, QEvent::Enter, [&runs] { ++runs; });

    QEvent other(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &other);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "another kind of event";

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_EQ(runs, 0) << "not inside the event itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    QCoreApplication::sendEvent(&window, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "only the first time";
}

}  // namespace
}  // namespace zenthoria::ui
