/*
 * Checks the scale WebPage::languageRowScale gives for page sizes from large windows to tiny
 * frames. A table pairs each input with the expected result, and one loop tests both the exact
 * value and the row's least size on screen.
 */
#include "web/WebPage.h"

#include <gtest/gtest.h>

namespace {

// CSS pixels per overlay unit, as the page's screens give them, and the row's scale there.
TEST(WebPage, TheLanguageRowKeepsItsSizeOnAnEightHundredBySixHundredPageOnSmallerScreensUpToTwoAndAHalfTimes) {
    const struct {
        const char* what;
        // The first number is the smaller of width / 800 and height / 600: 1280 x 800 gives
        // min(1.6, 1.333) = 1.333.
        double cssPixelsPerUnit, scale;
    } cases[] = {
        {"800 x 600 and larger windows: the kiosk's row", 1, 1},
        {"1280 x 800", 800 / 600.0, 1},
        {"1920 x 1080", 1.8, 1},
        {"a phone upright, 390 wide", 390 / 800.0, 800 / 390.0},
        {"a phone on its side, 390 high", 390 / 600.0, 600 / 390.0},
        {"a 400 x 300 window", 0.5, 2},
        {"a 320 x 240 frame: the largest row", 0.4, 2.5},
        {"a 200 x 150 frame: no larger", 0.25, 2.5},
        {"a folded phone, 280 wide", 280 / 800.0, 2.5},
        {"no size yet", 0, 1},
        {"a size gone wrong", -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(WebPage::languageRowScale(c.cssPixelsPerUnit), c.scale) << c.what;
        // Below 0.4 the cap of 2.5 wins and the row does shrink: 0.25 * 2.5 = 0.625 CSS pixels per
        // unit. The 1e-12 leaves room for rounding in the product.
        if (c.cssPixelsPerUnit >= 0.4) {
            EXPECT_GE(WebPage::languageRowScale(c.cssPixelsPerUnit) * c.cssPixelsPerUnit, 1 - 1e-12)
                << c.what << ": a unit of the row at least a CSS pixel";
        }
    }
}

}  // namespace
