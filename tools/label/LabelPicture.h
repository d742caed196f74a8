// The Klein bottle's label picture in any language: the same design, with the
// words of that language's visitor texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/VisitorTexts.h"

/// The picture is square, this many pixels on a side.
constexpr int labelPictureSize = 512;

/// Draws the label with these words; RGB bytes, rows bottom-up as OpenGL reads them
/// and as the packed format stores them. Needs a current GL context; false and a
/// message when no offscreen frame can be made.
bool drawLabelPicture(const LabelTexts& words, std::vector<std::uint8_t>* rgb, std::string* error);
