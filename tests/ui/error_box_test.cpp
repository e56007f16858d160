/*
 * Checks how a message is finished with a full stop and how an exception thrown inside an event
 * handler reaches the user. The second test clicks a widget that throws on its first press and
 * reads the resulting box from a recorder, then relies on a second click to show that events are
 * still delivered.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "ui/error_box.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

TEST(ErrorBoxTest, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // In ASCII '/' (0x2F) comes just after '.' (0x2E) and gets a full stop, while '!' (0x21) comes
    // before it and does not. An empty message has no last character and stays empty.
    const Case cases[] = {
        {"Failed to get data for 'Set'", "Failed to get data for 'Set'."},
        {"Resource IMG17 not found", "Resource IMG17 not found."},
        {"JPEG error #53", "JPEG error #53."},
        {"Already ends.", "Already ends."},
        {"Ends in a quote '", "Ends in a quote '"},
        {"Ends in a bang!", "Ends in a bang!"},
        {"Ends in a slash/", "Ends in a slash/."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithFullStop(QString::fromLatin1(c.message)), QString::fromLatin1(c.shown))
            << c.message;
    }
}

// A widget whose press handler fails the first time, as a failing settings store would.
class FailingOnce : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent* /*event*/) override {
        // The count goes up before the throw, so the failing press is counted too and the next one
        // returns normally.
        if (++presses == 1) {
            throw std::runtime_error("Failed to set data for 'Pic'");
        }
    }
};

TEST(ErrorBoxTest, AFailureInsideAnEventIsShownAndTheProgramGoesOn) {
    testing::ErrorBoxRecorder boxes;
    FailingOnce widget;
    widget.resize(100, 100);
    widget.show();

    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));

    EXPECT_EQ(widget.presses, 2);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].first, QStringLiteral("Zenthoria"));
    EXPECT_EQ(boxes.Boxes()[0].second, QStringLiteral("Failed to set data for 'Pic'."));
}

}  // namespace
}  // namespace zenthoria::ui
