/*
 * Finds two tables through the font's table directory and overwrites three 16-bit fields in place,
 * leaving the length and layout of the data alone. Both tables are located and measured before the
 * first write, so the font is changed in all three fields or in none. Numbers in the file are
 * big-endian, whatever the machine's own order.
 */
#include "ui/qt/font_weight_marking.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zenthoria::ui {
namespace {

constexpr qsizetype kTableDirectoryStart = 12;
// Four fields of four bytes: tag, checksum, offset from the start of the file, length.
constexpr qsizetype kTableRecordSize = 16;

// Where the fields sit inside their tables, as the OpenType font format lays them out.
constexpr qsizetype kHeadMacStyle = 44;
constexpr qsizetype kOs2WeightClass = 4;
constexpr qsizetype kOs2Selection = 62;
constexpr std::uint16_t kMacStyleBold = 0x0001;
constexpr std::uint16_t kSelectionBold = 0x0020;
constexpr std::uint16_t kSemiBoldWeight = 600;

std::uint32_t BigEndian(const QByteArray& data, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // char may be signed: without the cast, a byte of 0x80 or more would widen with ones and
        // spoil the higher bytes.
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    }
    return value;
}

void PutBigEndian16(QByteArray& data, qsizetype at, std::uint16_t value) {
    data[at] = static_cast<char>(value >> 8);
    data[at + 1] = static_cast<char>(value & 0xFF);
}

// Where the table begins, when it is there and at least `neededSize` long.
std::optional<qsizetype> FindTable(const QByteArray& font, std::string_view tag,
                                   qsizetype neededSize) {
    if (font.size() < kTableDirectoryStart) {
        return std::nullopt;
    }
    const auto tables = static_cast<qsizetype>(BigEndian(font, 4, 2));
    for (qsizetype i = 0; i < tables; ++i) {
        const qsizetype record = kTableDirectoryStart + i * kTableRecordSize;
        if (record + kTableRecordSize > font.size()) {
            return std::nullopt;
        }
        if (std::string_view(font.constData() + record, 4) != tag) {
            continue;
        }
        const auto offset = static_cast<qsizetype>(BigEndian(font, record + 8, 4));
        const auto length = static_cast<qsizetype>(BigEndian(font, record + 12, 4));
        // Where qsizetype has 32 bits, a stored offset of 2^31 or more turns negative, hence the
        // test below zero. In data shorter than neededSize the right-hand side is negative, so no
        // offset passes.
        if (length < neededSize || offset < 0 || offset > font.size() - neededSize) {
            return std::nullopt;
        }
        return offset;
    }
    return std::nullopt;
}

}  // namespace

QByteArray MarkedAsSemiBold(QByteArray font) {
    // The 2 is the width of the last field touched: 46 bytes of head are needed and 64 of OS/2,
    // which covers the weight class at byte 4 too.
    const std::optional<qsizetype> head = FindTable(font, "head", kHeadMacStyle + 2);
    const std::optional<qsizetype> os2 = FindTable(font, "OS/2", kOs2Selection + 2);
    if (!head || !os2) {
        return font;
    }
    const auto macStyle = static_cast<std::uint16_t>(BigEndian(font, *head + kHeadMacStyle, 2));
    // Only the bold bit goes: 0x0003, bold and italic, becomes 0x0002 and stays italic.
    PutBigEndian16(font, *head + kHeadMacStyle,
                   static_cast<std::uint16_t>(macStyle & ~kMacStyleBold));
    const auto selection = static_cast<std::uint16_t>(BigEndian(font, *os2 + kOs2Selection, 2));
    PutBigEndian16(font, *os2 + kOs2Selection,
                   static_cast<std::uint16_t>(selection & ~kSelectionBold));
    PutBigEndian16(font, *os2 + kOs2WeightClass, kSemiBoldWeight);
    return font;
}

}  // namespace zenthoria::ui
