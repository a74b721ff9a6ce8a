#include <gtest/gtest.h>

#include <string>

#include "platform/Cp932.h"

namespace {

int CodePointCount(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

TEST(Cp932, TheCharactersWindowsShows) {
    struct Case {
        const char* cp932;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x81\x60", "\xEF\xBD\x9E"},  // the wave dash of the title is U+FF5E, not U+301C
        {"\x81\x5F", "\xEF\xBC\xBC"},  // U+FF3C
        {"\x81\x61", "\xE2\x88\xA5"},  // U+2225
        {"\x81\x7C", "\xEF\xBC\x8D"},  // U+FF0D
        {"\x81\x91", "\xEF\xBF\xA0"},  // U+FFE0
        {"\x81\xCA", "\xEF\xBF\xA2"},  // U+FFE2
        {"\x87\x40", "\xE2\x91\xA0"},  // circled 1, an NEC special
        {"\xED\x40", "\xE7\xBA\x8A"},  // an NEC-selected IBM extension
        {"\xFA\x40", "\xE2\x85\xB0"},  // small roman 1, an IBM extension
        {"\xFC\x4B", "\xE9\xBB\x91"},  // the last IBM extension
        {"\x88\x9F", "\xE4\xBA\x9C"},  // the first kanji
        {"\xEA\xA4", "\xE7\x86\x99"},  // the last kanji
        {"\xF0\x40", "\xEE\x80\x80"},  // the first user-defined character
        {"\x5C\x7E", "\\~"},            // backslash and tilde stay ASCII
        {"\xA1\xB1\xDF", "\xEF\xBD\xA1\xEF\xBD\xB1\xEF\xBE\x9F"},  // half-width katakana
        {"HGP\xBA\xDE\xBC\xAF\xB8" "E", "HGP\xEF\xBD\xBA\xEF\xBE\x9E\xEF\xBD\xBC\xEF\xBD\xAF\xEF\xBD\xB8" "E"},
        {"a\x81", "a?"},               // cut off after a lead byte
        {"\x81\x20x", "? x"},          // a lead byte with no trail byte
        {"\x85\x81\x41", "?A"},       // a code with no character is one '?'
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
    for (int b = 0xA1; b <= 0xDF; ++b) {
        std::string one(1, char(b));
        char32_t expected = 0xFF61 + (b - 0xA1);
        std::string utf8 = {char(0xE0 | (expected >> 12)), char(0x80 | ((expected >> 6) & 0x3F)),
                            char(0x80 | (expected & 0x3F))};
        EXPECT_EQ(platform::Cp932ToUtf8(one), utf8) << b;
    }
}

// Every double-byte code that code page 932 assigns becomes one character,
// and the text after it is kept.
TEST(Cp932, TheWholeDoubleByteRange) {
    int assigned = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) continue;
        EXPECT_TRUE(platform::IsCp932LeadByte(static_cast<unsigned char>(lead))) << lead;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string text = {char(lead), char(trail), 'A'};
            std::string utf8 = platform::Cp932ToUtf8(text);
            ASSERT_FALSE(utf8.empty());
            EXPECT_EQ(utf8.back(), 'A') << lead << " " << trail;
            if (utf8[0] != '?' && CodePointCount(utf8) == 2) ++assigned;
        }
    }
    EXPECT_EQ(assigned, 9604);
    EXPECT_FALSE(platform::IsCp932LeadByte(0x80));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xA0));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xB1));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xFD));
}

}  // namespace
