// The window tests run without a display, on Qt's offscreen platform, inside the game's own
// application object so that failures reach the error box as they do in the game.

#include <gtest/gtest.h>

#include "ui/qt/application_setup.h"
#include "ui/qt/error_box.h"
#include "ui/qt/game_application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    zenthoria::ui::GameApplication application(argc, argv);
    zenthoria::ui::RegisterEmbeddedFonts();
    // A box nobody expected fails the test instead of waiting for a person to close it.
    zenthoria::ui::SetErrorBoxPresenter([](const QString& caption, const QString& text) {
        ADD_FAILURE() << "unexpected error box " << caption.toStdString() << ": "
                      << text.toStdString();
    });
    return RUN_ALL_TESTS();
}
