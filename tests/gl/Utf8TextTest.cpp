#include "gl/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char32_t bad = replacementCharacter;

TEST(Utf8Text, DecodesWellFormedTextAndReplacesEachBadByte) {
    const struct {
        std::string text;
        std::u32string characters;
    } cases[] = {
        {"", U""},
        {"Klein", U"Klein"},
        {"M\xC3\xB6" "bius", U"M\u00F6bius"},             // two bytes
        {"\xC3\x89tiquette", U"\u00C9tiquette"},         // a capital at the start
        {"Stra\xC3\x9F" "e", U"Stra\u00DFe"},             // the sharp s
        {"\xE2\x82\xAC", U"\u20AC"},                     // three bytes
        {"\xF0\x9F\x98\x80", U"\U0001F600"},             // four bytes
        {"\xEF\xBF\xBD", U"\uFFFD"},                     // the replacement character itself
        {"a\x80" "b", {U'a', bad, U'b'}},                 // a stray continuation byte
        {"\xC3", {bad}},                                 // cut short at the end
        {"\xC3" "a", {bad, U'a'}},                        // cut short by an ASCII byte
        {"\xE2\x82", {bad, bad}},                        // a three-byte sequence cut short
        {"\xC0\xAF", {bad, bad}},                        // an overlong '/'
        {"\xE0\x80\xAF", {bad, bad, bad}},               // overlong in three bytes
        {"\xED\xA0\x80", {bad, bad, bad}},               // a surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},      // past U+10FFFF
        {"\xFF\xFE", {bad, bad}},                        // bytes that begin nothing
        {std::string("a\0b", 3), {U'a', 0, U'b'}},       // a zero byte is a character
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.characters) << "'" << c.text << "'";
}

TEST(Utf8Text, EveryTwoByteLetterOfLatin1RoundTrips) {
    for (char32_t code = 0x80; code < 0x800; ++code) {
        std::string text;
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
        EXPECT_EQ(decodeUtf8(text), std::u32string(1, code));
    }
}

}  // namespace
