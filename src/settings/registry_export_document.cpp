/*
 * Reads and edits one key's values in registry export text while carrying the other lines along.
 * The constructor splits the text into lines, Find parses value lines as it meets them, SetDword
 * edits the list of lines, and Text() joins them again. Nothing parsed is cached, so a Find after
 * a SetDword sees the new line. The Consume helpers share one rule: on success they move the
 * caller's view past what they read, on failure they leave it as it was, so another form can be
 * tried on the same text.
 */
#include "settings/registry_export_document.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "settings/registry_names.h"

namespace zenthoria::settings {
namespace {

// The header regedit writes today, and the one of the older export format. Both spell the
// values the game keeps the same way.
constexpr std::string_view kHeaderLine = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOlderHeaderLine = "REGEDIT4";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Keeps the name even when the data is not understood, so that such a line still overrides an
// earlier one in Find and is still replaced by SetDword.
struct ValueLine {
    std::string name;
    std::optional<StoredValue> value;  // nullopt: data not understood
};

// Files edited on Windows end their lines with "\r\n"; the '\r' is no part of the content.
std::string_view Content(const std::string& line) {
    std::string_view content(line);
    if (!content.empty() && content.back() == '\r') {
        content.remove_suffix(1);
    }
    return content;
}

// True for an empty line too, since there is then no character to fail the test.
bool IsBlank(std::string_view content) {
    return std::all_of(content.begin(), content.end(),
                       [](char c) { return c == ' ' || c == '\t'; });
}

bool ConsumePrefixIgnoringCase(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !EqualsIgnoringCase(text.substr(0, prefix.size()), prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<std::uint32_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    const char lower = AsciiLower(c);
    if (lower >= 'a' && lower <= 'f') {
        return static_cast<std::uint32_t>(lower - 'a' + 10);
    }
    return std::nullopt;
}

// Reads a quoted text with regedit's two escapes (\\ and \") from the start of `text`, leaving
// `text` just past the closing quote.
std::optional<std::string> ConsumeQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string result;
    // Starts behind the opening quote. For "a\"b"=x the result is a"b, and `text` is left at =x.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\') {
            // A backslash at the end of the text or before any other character rejects the whole
            // text instead of being taken literally.
            if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                return std::nullopt;
            }
            ++i;
        }
        result.push_back(text[i]);
    }
    return std::nullopt;
}

// One to eight hexadecimal digits, as regedit writes a 32-bit number.
std::optional<std::uint32_t> ParseHexNumber(std::string_view digits) {
    // More than eight digits would push the first ones out of the 32 bits. Within the limit each
    // digit moves the earlier ones up by four bits: "1f" gives 1, then 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const char c : digits) {
        const std::optional<std::uint32_t> digit = HexDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        number = (number << 4) | *digit;
    }
    return number;
}

std::optional<StoredValue> ParseDword(std::string_view digits) {
    const std::optional<std::uint32_t> number = ParseHexNumber(digits);
    if (!number) {
        return std::nullopt;
    }
    StoredValue value{ValueType::kDword, {}};
    // Stores the lowest byte first, the order of REG_DWORD data: dword:0000010a becomes 0a 01 00
    // 00.
    for (int shift = 0; shift < 32; shift += 8) {
        value.data.push_back(static_cast<std::uint8_t>((*number >> shift) & 0xFFU));
    }
    return value;
}

// Each byte needs exactly two digits, with a single comma between bytes. "01,02" gives the bytes 1
// and 2; "1,2" and "01," are refused; an empty list is valid and gives a value without data.
std::optional<StoredValue> ParseHexBytes(std::string_view bytes, ValueType type) {
    StoredValue value{type, {}};
    while (!bytes.empty()) {
        if (bytes.size() < 2) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> high = HexDigit(bytes[0]);
        const std::optional<std::uint32_t> low = HexDigit(bytes[1]);
        if (!high || !low) {
            return std::nullopt;
        }
        value.data.push_back(static_cast<std::uint8_t>((*high << 4) | *low));
        bytes.remove_prefix(2);
        if (!bytes.empty()) {
            if (bytes.front() != ',' || bytes.size() == 1) {
                return std::nullopt;
            }
            bytes.remove_prefix(1);
        }
    }
    return value;
}

// The registry type numbers that regedit's hex(n) form names.
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

ValueType TypeOfNumber(std::uint32_t number) {
    switch (number) {
        case kRegBinary:
            return ValueType::kBinary;
        case kRegDword:
            return ValueType::kDword;
        default:
            return ValueType::kOther;
    }
}

// "hex(4):" and the like: bytes of the registry type numbered in hexadecimal. Only the type
// matters to the game; the bytes are handed out as written.
std::optional<ValueType> ConsumeTypedHexPrefix(std::string_view& data) {
    // Works on a copy, so that ParseData can still try `data` as quoted text when this form does
    // not match.
    std::string_view rest = data;
    if (!ConsumePrefixIgnoringCase(rest, "hex(")) {
        return std::nullopt;
    }
    const std::size_t close = rest.find(')');
    // The npos test has to come first, because substr() throws for a start beyond the end.
    if (close == std::string_view::npos || rest.substr(close, 2) != "):") {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> number = ParseHexNumber(rest.substr(0, close));
    if (!number) {
        return std::nullopt;
    }
    data = rest.substr(close + 2);
    return TypeOfNumber(*number);
}

// Once a prefix has matched, its parser decides alone: "dword:xyz" is not tried as another form.
// Quoted text must fill the rest of the line, so anything after the closing quote makes the data
// not understood.
std::optional<StoredValue> ParseData(std::string_view data) {
    if (ConsumePrefixIgnoringCase(data, "dword:")) {
        return ParseDword(data);
    }
    if (ConsumePrefixIgnoringCase(data, "hex:")) {
        return ParseHexBytes(data, ValueType::kBinary);
    }
    if (const std::optional<ValueType> type = ConsumeTypedHexPrefix(data)) {
        return ParseHexBytes(data, *type);
    }
    std::optional<std::string> text = ConsumeQuoted(data);
    if (!text || !data.empty()) {
        return std::nullopt;
    }
    StoredValue value{ValueType::kString, std::vector<std::uint8_t>(text->begin(), text->end())};
    // The size of a REG_SZ value counts its NUL, so "text" is held as five bytes.
    value.data.push_back(0);
    return value;
}

// A line of the form "name"=data; nullopt for any other line.
std::optional<ValueLine> ParseValueLine(std::string_view content) {
    std::optional<std::string> name = ConsumeQuoted(content);
    if (!name || content.empty() || content.front() != '=') {
        return std::nullopt;
    }
    content.remove_prefix(1);
    return ValueLine{std::move(*name), ParseData(content)};
}

// The reverse of ConsumeQuoted: a name written with these escapes is read back unchanged.
std::string QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '\\' || c == '"') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string DwordLine(std::string_view name, std::uint32_t value) {
    constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string line = QuotedName(name) + "=dword:";
    // Takes the highest four bits first and always writes eight digits, so 26 becomes
    // dword:0000001a.
    for (int shift = 28; shift >= 0; shift -= 4) {
        line.push_back(kHexDigits[(value >> shift) & 0xFU]);
    }
    return line;
}

std::string SectionLine(std::string_view keyName) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about "[" + std::string(...).
    std::string line;
    line.reserve(keyName.size() + 2);
    line += '[';
    line += keyName;
    line += ']';
    return line;
}

}  // namespace

RegistryExportDocument::RegistryExportDocument(std::string_view text, std::string keyName)
    : keyName_(std::move(keyName)) {
    // A closing '\n' does not produce an extra empty line: "a\nb\n" and "a\nb" both give two
    // lines. Text() ends every line with '\n', so the second form gains one when written. A '\r'
    // stays in the stored line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines_.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::string RegistryExportDocument::NewKeyText(std::string_view keyName) {
    return std::string(kHeaderLine) + "\n\n" + SectionLine(keyName) + "\n";
}

bool RegistryExportDocument::HasHeader() const {
    if (lines_.empty()) {
        return false;
    }
    std::string_view first = Content(lines_.front());
    // Only the local view loses the byte order mark; the stored line keeps it, and Text() writes
    // it out again.
    if (first.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        first.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return first == kHeaderLine || first == kOlderHeaderLine;
}

bool RegistryExportDocument::IsOwnSectionLine(std::string_view content) const {
    // The size test comes first: it guarantees at least the two brackets, without which front()
    // and back() would have nothing to read.
    return content.size() == keyName_.size() + 2 && content.front() == '[' &&
           content.back() == ']' &&
           EqualsIgnoringCase(content.substr(1, keyName_.size()), keyName_);
}

std::optional<StoredValue> RegistryExportDocument::Find(std::string_view valueName) const {
    if (!HasHeader()) {
        return std::nullopt;
    }
    std::optional<StoredValue> found;
    bool inOwnSection = false;
    for (const std::string& line : lines_) {
        const std::string_view content = Content(line);
        // Any line starting with '[' ends the section before it. The key's section may therefore
        // appear several times, and the values of all its parts count.
        if (!content.empty() && content.front() == '[') {
            inOwnSection = IsOwnSectionLine(content);
            continue;
        }
        if (!inOwnSection) {
            continue;
        }
        std::optional<ValueLine> valueLine = ParseValueLine(content);
        if (valueLine && EqualsIgnoringCase(valueLine->name, valueName)) {
            // Overwrites an earlier result even with nullopt: a good "Set" line followed by one
            // with unreadable data reads as missing.
            found = std::move(valueLine->value);
        }
    }
    return found;
}

void RegistryExportDocument::SetDword(std::string_view valueName, std::uint32_t value) {
    const std::string newLine = DwordLine(valueName, value);
    // Has to happen before the loop, because inserting lines at the front would shift the indexes
    // collected there. It also makes value lines already in the text readable to Find.
    if (!HasHeader()) {
        lines_.insert(lines_.begin(), {std::string(kHeaderLine), std::string()});
    }
    std::optional<std::size_t> replaced;
    std::optional<std::size_t> endOfOwnSection;  // its last non-blank line
    std::vector<std::size_t> duplicates;
    bool inOwnSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view content = Content(lines_[i]);
        if (!content.empty() && content.front() == '[') {
            inOwnSection = IsOwnSectionLine(content);
            // The section line itself counts as the end, so that a section without values gets its
            // first one directly below.
            if (inOwnSection) {
                endOfOwnSection = i;
            }
            continue;
        }
        if (!inOwnSection) {
            continue;
        }
        if (!IsBlank(content)) {
            endOfOwnSection = i;
        }
        const std::optional<ValueLine> valueLine = ParseValueLine(content);
        if (valueLine && EqualsIgnoringCase(valueLine->name, valueName)) {
            if (replaced) {
                // Only noted here, since erasing during the walk would shift the lines still to be
                // visited.
                duplicates.push_back(i);
            } else {
                // Keep a Windows line end where the file has them.
                const bool crlf = lines_[i].size() > content.size();
                // `content` points into the line being overwritten, so the line end had to be
                // checked before this assignment.
                lines_[i] = crlf ? newLine + '\r' : newLine;
                replaced = i;
            }
        }
    }
    // Goes from the last index to the first, because each erase moves the later lines up: with
    // duplicates at 5 and 8, erasing 5 first would leave the other at 7.
    for (auto it = duplicates.rbegin(); it != duplicates.rend(); ++it) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    if (replaced) {
        return;
    }
    if (endOfOwnSection) {
        // Inserts ahead of the blank lines that close the section. With its last value at index 3,
        // a blank at 4 and the next section at 5, the new line becomes index 4 and the blank still
        // separates the two.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*endOfOwnSection + 1), newLine);
        return;
    }
    // Reached when the key has no section yet. An empty document already ends in the blank line
    // added with the header, so it gets no second one.
    if (!lines_.empty() && !IsBlank(Content(lines_.back()))) {
        lines_.emplace_back();
    }
    lines_.push_back(SectionLine(keyName_));
    lines_.push_back(newLine);
}

std::string RegistryExportDocument::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace zenthoria::settings
