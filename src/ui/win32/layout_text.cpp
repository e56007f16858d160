/*
 * Text is measured once in layout pixels and then turned into device positions for whatever scale
 * is drawn. LayOutText records the lines and the cumulative end of each character, PlaceText
 * scales those ends into baselines and advances, and FitToFont reconciles the advances with the
 * widths of the font that draws. Positions are rounded as running totals, not as single widths, so
 * rounding errors do not add up along a line.
 */
#include "ui/win32/layout_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ui/win32/word_wrap.h"

namespace zenthoria::ui::win32 {
namespace {

int Width(HDC measuring, std::string_view piece) {
    SIZE size{};
    GetTextExtentPoint32A(measuring, piece.data(), static_cast<int>(piece.size()), &size);
    return static_cast<int>(size.cx);
}

int Rounded(double devicePixels) {
    return static_cast<int>(std::lround(devicePixels));
}

}  // namespace

LaidOutText LayOutText(HDC measuring, std::string_view text, int wrapWidth) {
    LaidOutText laidOut;
    TEXTMETRICA metrics{};
    GetTextMetricsA(measuring, &metrics);
    laidOut.lineHeight = metrics.tmHeight;
    laidOut.ascent = metrics.tmAscent;
    std::vector<std::string_view> lines;
    if (wrapWidth > 0) {
        lines = WrapAtWords(text, wrapWidth, [measuring](std::string_view piece) {
            return Width(measuring, piece);
        });
    } else {
        lines.push_back(text);
    }
    for (const std::string_view line : lines) {
        TextLine measured{line, std::vector<int>(line.size())};
        SIZE size{};
        // With a null fit count the extent limit of 0 is ignored, and the call fills in the end of
        // every character.
        GetTextExtentExPointA(measuring, line.data(), static_cast<int>(line.size()), 0, nullptr,
                              measured.ends.data(), &size);
        laidOut.lines.push_back(std::move(measured));
    }
    return laidOut;
}

PlacedText PlaceText(const LaidOutText& text, const TextRoom& room, double scale) {
    int widest = 0;
    for (const TextLine& line : text.lines) {
        widest = std::max(widest, line.Width());
    }
    const int height = static_cast<int>(text.lines.size()) * text.lineHeight;
    double fit = 1.0;
    if (widest > room.area.width && widest > 0) {
        fit = static_cast<double>(room.area.width) / widest;
    }
    // One factor serves both directions, the smaller of the two, so the text keeps its
    // proportions.
    if (height > room.area.height && height > 0) {
        fit = std::min(fit, static_cast<double>(room.area.height) / height);
    }

    PlacedText placed{scale * fit, {}};
    const double top =
        room.area.top + (room.middle ? (room.area.height - height * fit) / 2.0 : 0.0);
    for (std::size_t index = 0; index < text.lines.size(); ++index) {
        const TextLine& line = text.lines[index];
        const double left =
            room.area.left + (room.centred ? (room.area.width - line.Width() * fit) / 2.0 : 0.0);
        PlacedLine placedLine;
        placedLine.left = Rounded(left * scale);
        placedLine.baseline = Rounded(
            (top + (static_cast<double>(index) * text.lineHeight + text.ascent) * fit) * scale);
        int start = placedLine.left;
        for (const int end : line.ends) {
            // Rounding the end and subtracting the previous one keeps the sum exact: ends 5, 10,
            // 15 at scale 1.5 from left 0 round to 8, 15, 23, giving advances 8, 7, 8.
            const int next = Rounded((left + end * fit) * scale);
            placedLine.advances.push_back(next - start);
            start = next;
        }
        placed.lines.push_back(std::move(placedLine));
    }
    return placed;
}

PlacedLine FitToFont(const PlacedLine& placed, const std::vector<int>& drawn, bool centred) {
    const long long width = std::accumulate(placed.advances.begin(), placed.advances.end(), 0LL);
    const long long natural = std::accumulate(drawn.begin(), drawn.end(), 0LL);
    PlacedLine fitted{placed.left, placed.baseline, {}};
    if (natural <= width) {
        fitted.advances.assign(drawn.begin(), drawn.end());
        if (centred) {
            fitted.left += Rounded(static_cast<double>(width - natural) / 2.0);
        }
        return fitted;
    }
    // Here natural exceeds width, so the factor is below 1. Drawn advances 10, 10, 10 in a width
    // of 25 reach 8, 17, 25 and become 8, 9, 8. The line then fills its whole width, so left needs
    // no centring.
    const double squeeze = static_cast<double>(width) / static_cast<double>(natural);
    long long reached = 0;
    int start = 0;
    for (const int advance : drawn) {
        reached += advance;
        const int next = Rounded(static_cast<double>(reached) * squeeze);
        fitted.advances.push_back(next - start);
        start = next;
    }
    return fitted;
}

}  // namespace zenthoria::ui::win32
