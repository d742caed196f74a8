/*
 * Checks decimalString against a small table of non-negative integers, from a lone zero up to the
 * largest 32-bit int.
 */
#include "overlay/StrokeText.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalString, DigitsMostSignificantFirst) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {255, "255"}, {1000, "1000"}, {2147483647, "2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(decimalString(c.value), c.text);
}

}  // namespace
