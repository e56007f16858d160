// The window tests run without a display, on Qt's offscreen platform, inside the game's own
// application object so that failures reach the error box as they do in the game.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temporary_folder.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/error_box.h"
#include "ui/qt/game_application.h"

// Qt's own scaling for a dense screen, as a player sets it; the plain one unless the build of the
// tests names another.
#ifndef ZENTHORIA_QT_SCALE_FACTOR
#define ZENTHORIA_QT_SCALE_FACTOR "1"
#endif

int main(int argc, char** argv) {
    // A common full HD screen: the offscreen platform's own screen is smaller than the board.
    const zenthoria::test_support::TemporaryFolder screenFolder;
    const std::string screens = screenFolder.Path() + "/screens.json";
    std::ofstream(screens)
        << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080}]})";
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str());
    qputenv("QT_SCALE_FACTOR", ZENTHORIA_QT_SCALE_FACTOR);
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
