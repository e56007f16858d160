// Work put off until a window's first paint: run once, from the event loop.
#include "ui/qt/after_first_paint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

namespace zenthoria::ui {
namespace {

// The window is never shown, so its paint events are the two sent by hand. sendEvent delivers at
// once, while processEvents runs what was queued.
TEST(AfterFirstPaint, RunsOnceFromTheEventLoopAfterTheFirstPaint) {
    QWidget window;
    int runs = 0;
    const AfterFirstPaint deferred(window, [&runs] { ++runs; });

    QEvent other(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &other);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "another kind of event";

    QPaintEvent paint(QRect(0, 0, 10, 10));
    QCoreApplication::sendEvent(&window, &paint);
    EXPECT_EQ(runs, 0) << "not inside the paint itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    // If the callback were still armed after its first run, this second paint would raise the
    // count to 2.
    QCoreApplication::sendEvent(&window, &paint);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "only the first time";
}

}  // namespace
}  // namespace zenthoria::ui
