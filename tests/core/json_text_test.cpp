/*
 * Pins how JSON values become text and which texts are accepted back as JSON. The first tests go
 * from value to text, through formatDouble and jsonValueText. The later ones go from text to
 * value, through tryParseJson and tryParseJsonWithin, whose result is an optional that stays empty
 * on refusal, so a bad text is an ordinary outcome and not an exception.
 */
#include "core/json/json_text.h"
#include "core/json/json_depth.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

TEST(FormatDouble, ShortestRoundTripWithPointZeroAndNoExponent) {
    struct Case {
        double value;
        const char* text;
    };
    // 1e21 and 1e-7 are sizes at which common shortest formatting turns to an exponent; here the
    // digits are written out. One third stops at 16 digits because those already read back as the
    // same double.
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
    // 2^53 + 1, the first whole number a double cannot hold: a detour through double would print
    // 9007199254740992.
    EXPECT_EQ(jsonValueText(Json(9007199254740993LL)), "9007199254740993");
    EXPECT_EQ(jsonValueText(Json(3.0)), "3.0");
    EXPECT_EQ(jsonValueText(Json(true)), "true");
    EXPECT_EQ(jsonValueText(Json(nullptr)), "null");
    // "b" stays ahead of "a", so members are written in the order they were given and not sorted.
    EXPECT_EQ(jsonValueText(Json{{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})");
}

TEST(JsonText, TryParseGivesNothingForMalformedText) {
    EXPECT_FALSE(tryParseJson("{"));
    EXPECT_FALSE(tryParseJson(""));
    EXPECT_EQ(tryParseJson(R"({"id":9223372036854775807})")->at("id").get<std::int64_t>(), INT64_MAX);
}

TEST(JsonText, TryParseRefusesTextThatIsNotJson) {
    const char* const texts[] = {
        "{\"a\":1",          // truncated
        "{\"a\":\"b}",       // truncated inside a string
        "[1,2,]",            // trailing comma
        "{\"a\":1} x",       // text after the value
        "\"\xff\"",          // not UTF-8
        "{\"a\":\"\xc3\"}",  // a cut multi-byte sequence
        "   ",               // nothing but blanks
        "[01]",              // a number with a leading zero
        "1e400",             // beyond a double
        "{'a':1}",           // single quotes
    };
    for (const char* text : texts) {
        EXPECT_FALSE(tryParseJson(text)) << text;
    }
}

TEST(JsonText, TryParseKeepsTheReadingOfValues) {
    const auto whole =
        tryParseJson(R"({"u":5,"n":-5,"big":18446744073709551615,"d":1.0,"s":"\u00e9\n","t":true,"z":null})");
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->at("u").is_number_unsigned());
    EXPECT_TRUE(whole->at("n").is_number_integer());
    EXPECT_EQ(whole->at("n").get<std::int64_t>(), -5);
    EXPECT_EQ(whole->at("big").get<std::uint64_t>(), UINT64_MAX);
    EXPECT_TRUE(whole->at("d").is_number_float());
    EXPECT_EQ(whole->at("s").get<std::string>(), "\xc3\xa9\n");
    EXPECT_EQ(whole->dump(),
              R"({"u":5,"n":-5,"big":18446744073709551615,"d":1.0,"s":"é\n","t":true,"z":null})");
    // Members keep the order of the text; a repeated one keeps its first place and its last value.
    EXPECT_EQ(tryParseJson(R"({"b":1,"a":2,"b":3})")->dump(), R"({"b":3,"a":2})");
    // Whole numbers beyond 64 bits read as doubles.
    EXPECT_DOUBLE_EQ(tryParseJson("[18446744073709551616]")->at(0).get<double>(), 18446744073709551616.0);
    // A UTF-8 byte order mark before the value is skipped.
    EXPECT_EQ(tryParseJson("\xEF\xBB\xBF{\"a\":1}")->at("a").get<int>(), 1);
    // The length 3 is spelled out because building the string from the bare literal would stop at
    // the zero byte and compare with "a" alone.
    EXPECT_EQ(tryParseJson(R"("a\u0000b")")->get<std::string>(), std::string("a\0b", 3));
}

TEST(JsonText, TryParseWithinADepthRefusesDeeperText) {
    // Outer object, inner object and array make three levels, so a depth of 3 accepts this text
    // and a depth of 2 refuses it.
    EXPECT_EQ(tryParseJsonWithin(R"({"a": {"b": [1]}})", 3), (Json{{"a", {{"b", {1}}}}}));
    EXPECT_EQ(tryParseJsonWithin(R"({"a": {"b": [1]}})", 2), std::nullopt);
    // Brackets inside texts do not count.
    EXPECT_EQ(tryParseJsonWithin(R"({"a": "[[[[["})", 1), (Json{{"a", "[[[[["}}));
    EXPECT_EQ(tryParseJsonWithin("{not json", 16), std::nullopt);
}

TEST(JsonText, TryParseRefusesNestingBeyondTheLimit) {
    // Writes all the opening pieces and then all the closing ones: depth 2 with brackets gives
    // "[[]]".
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
    // The limit is inclusive: 512 levels are read and 513 are refused.
    EXPECT_TRUE(tryParseJson(nested(512, "[", "]")));
    EXPECT_FALSE(tryParseJson(nested(513, "[", "]")));
    EXPECT_FALSE(tryParseJson(nested(513, "{\"a\":", "}")));
    EXPECT_FALSE(tryParseJson(nested(100000, "[", "]")));
    // Brackets and escaped quotes inside strings are text, not nesting.
    const std::string bracketsInText = "{\"a\":\"\\\"" + std::string(2000, '[') + "\"}";
    ASSERT_TRUE(tryParseJson(bracketsInText));
    // The escaped quote reads as one character, which with the 2000 brackets makes 2001.
    EXPECT_EQ(tryParseJson(bracketsInText)->at("a").get<std::string>().size(), 2001u);
}

}  // namespace
}  // namespace nelvo
