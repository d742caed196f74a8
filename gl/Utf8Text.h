// UTF-8 text as the characters it holds, for drawing texts of any language in the
// stroke font. No GL here.
#pragma once

#include <string>

/// The character that stands for bytes that are not UTF-8.
constexpr char32_t replacementCharacter = 0xFFFD;

/// The characters of a UTF-8 text in order. A byte that does not begin a well-formed
/// sequence (a stray continuation byte, a sequence cut short, an overlong form, a
/// surrogate or a value past U+10FFFF) gives one replacementCharacter and decoding goes
/// on at the next byte.
std::u32string decodeUtf8(const std::string& text);
