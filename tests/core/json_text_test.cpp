#include "core/json/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

TEST(FormatDouble, ShortestRoundTripWithPointZeroAndNoExponent) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {5.0, "5.0"},        {0.1, "0.1"},     {-2.5, "-2.5"}, {1e21, "1000000000000000000000.0"},
        {1e-7, "0.0000001"}, {19.99, "19.99"}, {0.0, "0.0"},   {1.0 / 3.0, "0.3333333333333333"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatDouble(c.value), c.text);
    }
    EXPECT_EQ(formatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(JsonText, ValueTexts) {
    EXPECT_EQ(jsonValueText(Json("a b")), "a b");
    EXPECT_EQ(jsonValueText(Json(3)), "3");
    EXPECT_EQ(jsonValueText(Json(9007199254740993LL)), "9007199254740993");
    EXPECT_EQ(jsonValueText(Json(3.0)), "3.0");
    EXPECT_EQ(jsonValueText(Json(true)), "true");
    EXPECT_EQ(jsonValueText(Json(nullptr)), "null");
    EXPECT_EQ(jsonValueText(Json{{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})");
}

TEST(JsonText, TryParseGivesNothingForMalformedText) {
    EXPECT_FALSE(tryParseJson("{"));
    EXPECT_FALSE(tryParseJson(""));
    EXPECT_EQ(tryParseJson(R"({"id":9223372036854775807})")->at("id").get<std::int64_t>(), INT64_MAX);
}

TEST(JsonText, TryParseRefusesNestingBeyondTheLimit) {
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_TRUE(tryParseJson(nested(512, "[", "]")));
    EXPECT_FALSE(tryParseJson(nested(513, "[", "]")));
    EXPECT_FALSE(tryParseJson(nested(513, "{\"a\":", "}")));
    EXPECT_FALSE(tryParseJson(nested(100000, "[", "]")));
    // Brackets and escaped quotes inside strings are text, not nesting.
    const std::string bracketsInText = "{\"a\":\"\\\"" + std::string(2000, '[') + "\"}";
    ASSERT_TRUE(tryParseJson(bracketsInText));
    EXPECT_EQ(tryParseJson(bracketsInText)->at("a").get<std::string>().size(), 2001u);
}

}  // namespace
}  // namespace nelvo
