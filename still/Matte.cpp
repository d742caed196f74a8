/*
 * Turns two RGB renders into one RGBA picture, pixel by pixel, working in 16-bit linear light and
 * converting back to sRGB bytes at the end.
 */
#include "still/Matte.h"

#include <algorithm>
#include <cmath>

#include "still/Supersampling.h"

namespace Matte {

std::vector<std::uint8_t> fromBlackAndWhite(const std::vector<std::uint8_t>& overBlack,
                                            const std::vector<std::uint8_t>& overWhite) {
    if (overBlack.size() != overWhite.size() || overBlack.size() % 3 != 0) return {};
    const std::size_t pixels = overBlack.size() / 3;
    std::vector<std::uint8_t> rgba(pixels * 4);
    for (std::size_t p = 0; p < pixels; ++p) {
        const std::uint8_t* b = &overBlack[p * 3];
        const std::uint8_t* w = &overWhite[p * 3];
        // The background's share, as the mean of the three channels' differences.
        long through = 0;
        for (int c = 0; c < 3; ++c)
            through += static_cast<long>(Supersampling::toLinear(w[c])) - Supersampling::toLinear(b[c]);
        // If each channel differs by 16384, through is 49152 and alpha about 0.75, stored as 191.
        // The clamp covers renders that differ the wrong way.
        const double alpha = std::clamp(1 - through / (3 * 65535.0), 0.0, 1.0);
        std::uint8_t* out = &rgba[p * 4];
        out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        for (int c = 0; c < 3; ++c) {
            // Also keeps the division below away from an alpha of zero.
            if (out[3] == 0) {
                out[c] = 0;
                continue;
            }
            // Alpha is a mean over the channels, so one channel's quotient can pass 65535 and
            // would wrap in the cast. A linear 24576 at alpha 0.75 gives 32768.
            const double own = std::min(65535.0, Supersampling::toLinear(b[c]) / alpha);
            out[c] = Supersampling::toSrgb(static_cast<std::uint16_t>(std::lround(own)));
        }
    }
    return rgba;
}

}  // namespace Matte
