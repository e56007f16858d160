// The box of a failed start-up as the window system sees it: titled exactly "Application Error",
// without the game's name that Qt would append to a window title after a display name of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "game_under_xvfb.h"
#include "temporary_folder.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::TemporaryFolder;
using testing::GameUnderXvfb;
using testing::ProcessEnd;
using testing::ScreenSetting;

TEST(StartFailureBox, IsTitledApplicationErrorAndOkEndsTheProgramWithCodeOne) {
    const TemporaryFolder work;
    GameUnderXvfb probe(ZENTHORIA_START_FAILURE_PROBE, work.Path(), work.Path() + "/config",
                        ScreenSetting{});
    const std::optional<unsigned long> box = probe.WaitForWindowNotOfSize(0, 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(probe.Title(*box), "Application Error");

    probe.PressReturn(*box);
    const ProcessEnd end = probe.WaitForGameEnd(20s);
    ASSERT_TRUE(end.ended) << "still running";
    EXPECT_EQ(end.exitCode, 1);
}

}  // namespace
}  // namespace zenthoria::app
