// Breaking a label's text at word boundaries, measured here one unit a character.
#include "ui/win32/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenthoria::ui::win32 {
namespace {

std::vector<std::string> Wrapped(std::string_view text, int width) {
    const auto lines = WrapAtWords(
        text, width, [](std::string_view piece) { return static_cast<int>(piece.size()); });
    return {lines.begin(), lines.end()};
}

TEST(WordWrap, BreaksAtWordsAndDropsTheSpacesOfEachBreak) {
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Time : 0 s", 20, {"Time : 0 s"}},
        {"Try to win the game", 10, {"Try to win", "the game"}},
        {"exactly ten", 11, {"exactly ten"}},
        // A run of spaces inside a line stays; at a break it belongs to neither line.
        {"a game by             Korbelin             Oltrasque ",
         21,
         {"a game by", "Korbelin", "Oltrasque"}},
        {"two  spaces stay", 16, {"two  spaces stay"}},
        // A word wider than the label has a line of its own.
        {"a wonderfully long word", 5, {"a", "wonderfully", "long", "word"}},
        {"   ", 10, {}},
        {"", 10, {}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(Wrapped(entry.text, entry.width), entry.lines) << entry.text;
    }
}

}  // namespace
}  // namespace zenthoria::ui::win32
