/*
 * Fills lines greedily: each takes as many whole words as measure lets into the width, and the
 * next one starts at the first word left over.
 */
#include "ui/win32/word_wrap.h"

namespace zenthoria::ui::win32 {
namespace {

constexpr char kSpace = ' ';

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == kSpace) {
        ++at;
    }
    return at;
}

std::size_t EndOfWord(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] != kSpace) {
        ++at;
    }
    return at;
}

}  // namespace

std::vector<std::string_view> WrapAtWords(std::string_view text, int width,
                                          const std::function<int(std::string_view)>& measure) {
    std::vector<std::string_view> lines;
    std::size_t start = SkipSpaces(text, 0);
    while (start < text.size()) {
        std::size_t end = EndOfWord(text, start);  // the first word always stays on the line
        for (;;) {
            const std::size_t nextWord = SkipSpaces(text, end);
            if (nextWord >= text.size()) {
                break;
            }
            const std::size_t nextEnd = EndOfWord(text, nextWord);
            // Measures the whole piece from the line's start, so inner spaces count. With one unit
            // a character and width 5, "aa bb cc" gives "aa bb" (5 is not over 5), then "cc".
            if (measure(text.substr(start, nextEnd - start)) > width) {
                break;
            }
            end = nextEnd;
        }
        // The views point into the caller's text, which must outlive them.
        lines.push_back(text.substr(start, end - start));
        start = SkipSpaces(text, end);
    }
    return lines;
}

}  // namespace zenthoria::ui::win32
