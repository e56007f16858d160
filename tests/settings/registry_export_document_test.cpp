/*
 * Checks how text in the layout of a registry export is read and changed for one key. Cases put
 * together a small text from header, section and value lines and pass it to FindIn, which parses
 * it and looks up one value, or to WithDword, which parses it, sets a number and returns the whole
 * text. Nested WithDword calls thus parse again what the call before has written. Reading is held
 * to strict forms, while writing must leave unrelated lines as they are.
 */
#include "settings/registry_export_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zenthoria::settings {
namespace {

const std::string kKeyName = "HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA";
// Includes the blank line that stands between the header and the first section.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSection = "[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA]\n";

std::optional<StoredValue> FindIn(const std::string& text, const std::string& name) {
    return RegistryExportDocument(text, kKeyName).Find(name);
}

std::string WithDword(const std::string& text, const std::string& name, std::uint32_t value) {
    RegistryExportDocument document(text, kKeyName);
    document.SetDword(name, value);
    return document.Text();
}

TEST(RegistryExportDocument, ReadsEachDataForm) {
    // Each line is read as the only one in the key's section. Quoted text may escape a quote or a
    // backslash, but \n, a missing closing quote or a space behind it makes the value unreadable.
    struct Case {
        const char* line;
        std::optional<ValueType> type;  // nullopt: reads as missing
        std::vector<std::uint8_t> data;
    };
    // A dword takes one to eight digits, so dword:5 is 05 00 00 00 and nine digits are refused.
    // Bytes in a hex list need two digits each and no comma at the end. The number in hex(N) is
    // the type, itself in hex and at most 32 bits wide: hex(4) is a DWORD of whatever length the
    // list has, and hex(b) is kOther.
    const std::vector<Case> cases = {
        {"\"V\"=dword:0000002a", ValueType::kDword, {0x2a, 0, 0, 0}},
        {"\"V\"=DWORD:FFFFFFFC", ValueType::kDword, {0xfc, 0xff, 0xff, 0xff}},
        {"\"V\"=dword:5", ValueType::kDword, {5, 0, 0, 0}},
        {"\"V\"=\"\"", ValueType::kString, {0}},
        {"\"V\"=\"ab\"", ValueType::kString, {'a', 'b', 0}},
        {"\"V\"=\"a\\\"\\\\b\"", ValueType::kString, {'a', '"', '\\', 'b', 0}},
        {"\"V\"=hex:", ValueType::kBinary, {}},
        {"\"V\"=hex:01,fF,00", ValueType::kBinary, {1, 0xff, 0}},
        {"\"V\"=hex(4):05,00,00,00", ValueType::kDword, {5, 0, 0, 0}},
        {"\"V\"=HEX(4):fc,ff,ff,ff", ValueType::kDword, {0xfc, 0xff, 0xff, 0xff}},
        {"\"V\"=hex(00000004):05,00,00,00", ValueType::kDword, {5, 0, 0, 0}},
        {"\"V\"=hex(4):05,00", ValueType::kDword, {5, 0}},
        {"\"V\"=hex(4):05,00,00,00,00", ValueType::kDword, {5, 0, 0, 0, 0}},
        {"\"V\"=hex(3):01,02", ValueType::kBinary, {1, 2}},
        {"\"V\"=hex(0):", ValueType::kOther, {}},
        {"\"V\"=hex(b):05,00,00,00,00,00,00,00", ValueType::kOther, {5, 0, 0, 0, 0, 0, 0, 0}},
        {"\"V\"=dword:", std::nullopt, {}},
        {"\"V\"=dword:123456789", std::nullopt, {}},
        {"\"V\"=dword: 5", std::nullopt, {}},
        {"\"V\"=dword:0x5", std::nullopt, {}},
        {"\"V\"=\"a\\nb\"", std::nullopt, {}},
        {"\"V\"=\"open", std::nullopt, {}},
        {"\"V\"=\"ab\" ", std::nullopt, {}},
        {"\"V\"=hex:01,", std::nullopt, {}},
        {"\"V\"=hex:1,2", std::nullopt, {}},
        {"\"V\"=hex:01,02,\\", std::nullopt, {}},
        {"\"V\"=hex(2):41,00", ValueType::kOther, {0x41, 0}},
        {"\"V\"=hex():05", std::nullopt, {}},
        {"\"V\"=hex(4)05", std::nullopt, {}},
        {"\"V\"=hex(4 ):05", std::nullopt, {}},
        {"\"V\"=hex(x):05", std::nullopt, {}},
        {"\"V\"=hex(100000000):05", std::nullopt, {}},
        {"\"V\"=hex(4):5", std::nullopt, {}},
        {"\"V\"=-", std::nullopt, {}},
        {"\"V\" = dword:00000001", std::nullopt, {}},
        {"V=dword:00000001", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<StoredValue> value = FindIn(kHeader + kSection + c.line + "\n", "V");
        // A mismatch ends the whole test here, since there is no pair of values left to compare.
        ASSERT_EQ(value.has_value(), c.type.has_value());
        if (value) {
            EXPECT_EQ(value->type, *c.type);
            EXPECT_EQ(value->data, c.data);
        }
    }
}

TEST(RegistryExportDocument, ReadsOnlyTheKeysOwnSectionOfAFileWithItsHeader) {
    const std::string value = "\"Set\"=dword:00000005\n";
    EXPECT_FALSE(FindIn(kSection + value, "Set")) << "no header";
    EXPECT_FALSE(FindIn("REGEDIT5\n\n" + kSection + value, "Set")) << "other header";
    EXPECT_FALSE(FindIn(kHeader + value, "Set")) << "before any section";
    // The section of the parent key does not count as the key's own.
    EXPECT_FALSE(FindIn(kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN]\n" + value, "Set"));
    // The next section line ends the key's section, so this value belongs to X.
    EXPECT_FALSE(FindIn(kHeader + kSection + "[HKEY_CURRENT_USER\\X]\n" + value, "Set"));
    EXPECT_FALSE(FindIn(kHeader + kSection + value, "Pic")) << "other name";

    // From here on come the variations that reading accepts.
    EXPECT_TRUE(FindIn("\xEF\xBB\xBF" + kHeader + kSection + value, "Set")) << "UTF-8 mark";
    EXPECT_TRUE(FindIn("REGEDIT4\n\n" + kSection + value, "Set")) << "older header";
    EXPECT_TRUE(FindIn("REGEDIT4\r\n\r\n" + kSection + value, "Set")) << "older, Windows ends";
    EXPECT_TRUE(
        FindIn(kHeader + "[hkey_current_user\\software\\korbelin\\zenthoria]\n" + value, "sET"))
        << "names ignore case";
    EXPECT_TRUE(
        FindIn("Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA]\r\n"
               "\"Set\"=dword:00000005\r\n",
               "Set"))
        << "Windows line ends";
}

TEST(RegistryExportDocument, TheLastLineNamingAValueDecidesItsData) {
    // Both lines are readable and differ in type; the text "x" must win over the number 1.
    const std::string text = kHeader + kSection + "\"Set\"=dword:00000001\n\"Set\"=\"x\"\n";
    ASSERT_TRUE(FindIn(text, "Set"));
    EXPECT_EQ(FindIn(text, "Set")->type, ValueType::kString);
    // An unreadable last line hides the readable one above it, so the value is missing and does
    // not fall back to 1.
    EXPECT_FALSE(FindIn(kHeader + kSection + "\"Set\"=dword:00000001\n\"Set\"=dword:zz\n", "Set"));
}

TEST(RegistryExportDocument, WritesANewKeyInTheExportLayout) {
    std::string text = RegistryExportDocument::NewKeyText(kKeyName);
    EXPECT_EQ(text, kHeader + kSection);
    text = WithDword(text, "Set", 1);
    // Numbers are written with eight lower-case digits, and a second new value goes below the
    // first.
    text = WithDword(text, "Pic", 0xfffffffcU);
    EXPECT_EQ(text, kHeader + kSection + "\"Set\"=dword:00000001\n\"Pic\"=dword:fffffffc\n");
}

TEST(RegistryExportDocument, ReplacesAValueWhereItStandsAndDropsItsDuplicates) {
    // "set" and "Set" name the same value. The new line takes the place of the first, the second
    // disappears, and the note between them stays.
    const std::string before = kHeader + kSection +
                               "\"set\"=\"text\"\n"
                               "; note\n"
                               "\"Set\"=dword:00000002\n"
                               "\"Other\"=hex:01\n";
    EXPECT_EQ(WithDword(before, "Set", 3), kHeader + kSection +
                                               "\"Set\"=dword:00000003\n"
                                               "; note\n"
                                               "\"Other\"=hex:01\n");
    // The replaced line keeps its own line end, here a Windows one, although the lines above it
    // end differently.
    EXPECT_EQ(WithDword(kHeader + kSection + "\"Set\"=dword:00000002\r\n", "Set", 3),
              kHeader + kSection + "\"Set\"=dword:00000003\r\n");
}

TEST(RegistryExportDocument, KeepsTheOlderHeaderOfAFileThatHasIt) {
    const std::string older = "REGEDIT4\n\n" + kSection;
    EXPECT_EQ(WithDword(older + "\"Set\"=dword:00000005\n", "Set", 6),
              older + "\"Set\"=dword:00000006\n");
    // The outer call reads what the inner one wrote, so the older header has to last through both.
    EXPECT_EQ(WithDword(WithDword(older, "Set", 1), "Pic", 2),
              older + "\"Set\"=dword:00000001\n\"Pic\"=dword:00000002\n");
}

TEST(RegistryExportDocument, WritesAValueGivenInHexFormInTheDwordForm) {
    // Reading accepts both forms of a DWORD, but a write settles on dword: and does not keep the
    // hex list.
    EXPECT_EQ(WithDword(kHeader + kSection + "\"Set\"=hex(4):05,00,00,00\n", "Set", 6),
              kHeader + kSection + "\"Set\"=dword:00000006\n");
}

TEST(RegistryExportDocument, AddsAValueAtTheEndOfItsSection) {
    // Begins with the blank line in front of the next section. The new line has to go above that
    // blank line, and the Pic of section X must keep its 9.
    const std::string other = "\n[HKEY_CURRENT_USER\\X]\n\"Pic\"=dword:00000009\n";
    EXPECT_EQ(WithDword(kHeader + kSection + "\"Set\"=dword:00000001\n" + other, "Pic", 4),
              kHeader + kSection + "\"Set\"=dword:00000001\n\"Pic\"=dword:00000004\n" + other);
}

TEST(RegistryExportDocument, AddsHeaderAndSectionWhereTheyAreMissingAndKeepsTheRest) {
    EXPECT_EQ(WithDword("", "Set", 1), kHeader + kSection + "\"Set\"=dword:00000001\n");
    // The old Set line stands outside any section, so it is no value of the key and stays as it
    // is. Its missing line end is added, and a blank line sets off the new section.
    EXPECT_EQ(
        WithDword("garbage\n\"Set\"=dword:00000007", "Set", 1),
        kHeader + "garbage\n\"Set\"=dword:00000007\n\n" + kSection + "\"Set\"=dword:00000001\n");
}

TEST(RegistryExportDocument, CarriesArbitraryBytesThroughAWrite) {
    std::string junk;
    for (int i = 0; i < 256; ++i) {
        junk.push_back(static_cast<char>(i));
    }
    // The same bytes come once bare and once after an opening quote, where they look like the
    // start of a value. The final line end lets the new value follow without any other change to
    // the text.
    junk += "\n\"" + junk + "\n";
    const std::string text = kHeader + kSection + junk;
    EXPECT_FALSE(FindIn(text, "Set"));
    EXPECT_EQ(WithDword(text, "Set", 1), text + "\"Set\"=dword:00000001\n");
}

}  // namespace
}  // namespace zenthoria::settings
