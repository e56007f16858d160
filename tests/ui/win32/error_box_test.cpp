// The error box: its captions and the full-stop rule.
#include "ui/win32/error_box.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zenthoria::ui::win32 {
namespace {

// The last character alone decides, by its character code: "3" (0x33) is above "." (0x2E) and
// gains a full stop, while "." itself is not above it and stays single. An empty message has no
// last character and stays empty.
TEST(ErrorBox, AddsAFullStopWhenTheLastCharacterSortsAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"JPEG error #53", "JPEG error #53."},
        {"Resource IMG17 not found", "Resource IMG17 not found."},
        {"Cannot create file \"C:\\img1.jpg\". Access is denied",
         "Cannot create file \"C:\\img1.jpg\". Access is denied."},
        {"Done.", "Done."},
        {"Really?", "Really?."},
        {"Wait!", "Wait!"},  // "!" sorts before "."
        {"(x)", "(x)"},      // so does ")"
        {"a-", "a-"},        // and "-"
        {"/", "/."},         // "/" comes right after "."
        {"", ""},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(WithFullStop(entry.message), entry.shown) << entry.message;
    }
}

TEST(ErrorBox, FailuresOfEventsAndOfStartUpHaveTheirCaptions) {
    std::vector<std::string> shown;
    // The presenter records each box as "caption|text" in call order, so one comparison at the end
    // checks captions, texts and sequence together.
    SetErrorBoxPresenter([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + "|" + text);
    });
    try {
        // "'" sorts before ".": no full stop.
        throw std::runtime_error("Failed to get data for 'Pic'");
    } catch (...) {
        // It takes no argument and works on the exception being handled, so the call has to stay
        // inside the catch block.
        ReportCurrentFailure();
    }
    ShowStartFailureBox("Resource TileStrip not found");
    // The lambda refers to the local vector, so it must not stay installed once the test returns.
    SetErrorBoxPresenter(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Zenthoria|Failed to get data for 'Pic'",
                                               "Application Error|Resource TileStrip not found."}));
}

}  // namespace
}  // namespace zenthoria::ui::win32
