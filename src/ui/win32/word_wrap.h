#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace zenthoria::ui::win32 {

// Breaks text into lines no wider than width at word boundaries (runs of spaces), as the labels
// show it: the spaces where a line breaks belong to neither line, the spaces inside a line stay,
// and a word wider than the whole width gets a line of its own. measure gives a piece's width.
std::vector<std::string_view> WrapAtWords(std::string_view text, int width,
                                          const std::function<int(std::string_view)>& measure);

}  // namespace zenthoria::ui::win32
