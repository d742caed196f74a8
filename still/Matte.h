// Matte: a transparent picture from two renders of one frame, one over a black
// background and one over a white one. In linear light a pixel that the model
// covers by a fraction a shows a * colour + (1 - a) * background, so the two
// renders differ by exactly 1 - a: the difference gives the coverage, and the
// render over black, divided by it, the model's own colour. Edges averaged in
// linear light by the supersampling come out as the coverage they had, and a
// glass that lets the background through becomes partly transparent.
#pragma once

#include <cstdint>
#include <vector>

namespace Matte {

/// RGBA pixels (alpha not premultiplied) from RGB renders over black and over white of
/// the same size, rows in the order given. Alpha is 0 exactly where the two show black
/// and white (only background), 255 where they agree (the model alone). Renders of
/// different sizes give an empty result.
std::vector<std::uint8_t> fromBlackAndWhite(const std::vector<std::uint8_t>& overBlack,
                                            const std::vector<std::uint8_t>& overWhite);

}  // namespace Matte
