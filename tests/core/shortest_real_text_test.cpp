/*
 * Checks that shortestRealText writes the fewest digits that read back as the same double, without
 * an exponent and with at least one fraction digit, and that NaN and the infinities come out as
 * words.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/text/shortest_real_text.h"

namespace nelvo {
namespace {

TEST(ShortestRealText, ShortestRoundTripWithAFractionDigit) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{5, "5.0"}, Case{0.25, "0.25"}, Case{0.1, "0.1"}, Case{-2.5, "-2.5"}, Case{-0.0, "-0.0"},
          Case{123456.789, "123456.789"}, Case{1e21, "1000000000000000000000.0"}, Case{1e-7, "0.0000001"},
          Case{0.1 + 0.2, "0.30000000000000004"}, Case{std::numeric_limits<double>::quiet_NaN(), "NaN"},
          Case{std::numeric_limits<double>::infinity(), "Infinity"},
          Case{-std::numeric_limits<double>::infinity(), "-Infinity"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortestRealText(c.value), QString::fromUtf8(c.text));
    }
    // The largest double has 309 digits before the point, and ".0" adds two more.
    EXPECT_EQ(shortestRealText(std::numeric_limits<double>::max()).size(), 311);
    // The smallest positive double, about 4.94e-324, needs only the digit 5 to read back.
    EXPECT_TRUE(shortestRealText(std::numeric_limits<double>::denorm_min()).endsWith(u"5"));
}

}  // namespace
}  // namespace nelvo
