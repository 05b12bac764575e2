#include "core/json/json_api_read.h"
#include "core/json/json_local_read.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"
#include "local_time_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace nelvo {
namespace {

class JsonReadersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::pinLocalTimeZone(); }
};

std::string errorPath(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonDecodeError& e) {
        return e.path() + ": " + e.problem();
    }
    return "<no error>";
}

TEST_F(JsonReadersTest, StrictReadersNameTheMemberAndTheProblem) {
    using namespace json_local;
    const Json j = Json::parse(R"({"t": "x", "n": 2.9, "neg": -2.9, "f": true, "s": "2", "big": 1e300,
                                   "d": "2025-03-01T09:30:00Z", "bad": "01/03/2025", "l": ["a", 1],
                                   "m": {"en": "Tea", "fr": 5}, "o": {"x": 1}, "nul": null})");
    EXPECT_EQ(wholeNumber(j, "n", 0), 2);
    EXPECT_EQ(wholeNumber(j, "neg", 0), -2);
    EXPECT_EQ(wholeNumber(j, "nul", 7), 7);
    EXPECT_EQ(optionalText(j, "missing"), std::nullopt);
    EXPECT_TRUE(flag(j, "f", false));
    EXPECT_EQ(optionalDateTime(j, "d")->toIso8601String(), "2025-03-01T09:30:00.000Z");
    EXPECT_EQ(valueMap(j, "nul"), Json::object());
    EXPECT_EQ(recordList(j, "missing", [](const Json&) { return 1; }), std::vector<int>{});

    struct Case {
        std::function<void()> read;
        const char* error;
    };
    const Case cases[] = {
        {[&] { requiredText(j, "missing"); }, "missing: is missing"},
        {[&] { requiredText(j, "nul"); }, "nul: is missing"},
        {[&] { requiredText(j, "n"); }, "n: must be text, found number"},
        {[&] { wholeNumber(j, "s", 0); }, "s: must be a number, found text"},
        {[&] { wholeNumber(j, "big", 0); }, "big: is out of range"},
        // Past 2^63 an unsigned integer is out of range, not wrapped to a negative number.
        {[&] {
             wholeNumber(Json{{"u", UINT64_MAX}}, "u", 0);
         },
         "u: is out of range"},
        {[&] { flag(j, "t", false); }, "t: must be a boolean, found text"},
        {[&] { optionalDateTime(j, "bad"); }, "bad: is not an ISO-8601 date-time: \"01/03/2025\""},
        {[&] { textList(j, "l"); }, "l[1]: must be text, found number"},
        {[&] { textMap(j, "m"); }, "m.fr: must be text, found number"},
        {[&] { optionalValueMap(j, "l"); }, "l: must be an object, found array"},
        {[&] { requiredRecord(j, "o", [](const Json& o) { return requiredText(o, "x"); }); },
         "o.x: must be text, found number"},
        {[&] {
             recordList(Json{{"r", {Json::object(), 3}}}, "r", [](const Json&) { return 0; });
         },
         "r[1]: must be an object, found number"},
        {[&] {
             recordList(Json{{"r", {Json{{"a", 1}}}}}, "r",
                        [](const Json& o) { return requiredText(o, "a"); });
         },
         "r[0].a: must be text, found number"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorPath(c.read), c.error);
    }
}

TEST_F(JsonReadersTest, TolerantTextAndFlagRules) {
    using namespace json_api;
    const Json j = Json::parse(R"({"i": 12, "r": 5.0, "t": " x ", "b": true, "f": false, "z": 0,
                                   "ft": "false", "tt": "true", "one": 1, "nul": null, "l": [1]})");
    EXPECT_EQ(text(j, "i"), "12");
    EXPECT_EQ(text(j, "r"), "5.0");
    EXPECT_EQ(text(j, "t"), " x ");
    EXPECT_EQ(text(j, "b"), "true");
    EXPECT_EQ(text(j, "nul", "D"), "D");
    EXPECT_EQ(text(j, "missing", "D"), "D");
    EXPECT_EQ(optionalText(j, "nul"), std::nullopt);
    EXPECT_EQ(optionalText(j, "l"), "[1]");
    EXPECT_EQ(trimmedText(j["t"]), "x");
    EXPECT_EQ(trimmedText(Json("\u00A0\u3000 ")), std::nullopt);
    EXPECT_EQ(trimmedText(Json(nullptr)), std::nullopt);

    struct FlagCase {
        const char* key;
        bool defaultOn;
        bool defaultOff;
    };
    const FlagCase flags[] = {{"b", true, true},    {"f", false, false},     {"z", true, false},
                              {"ft", true, false},  {"tt", true, false},     {"one", true, false},
                              {"nul", true, false}, {"missing", true, false}};
    for (const FlagCase& c : flags) {
        EXPECT_EQ(flagDefaultOn(j, c.key), c.defaultOn) << c.key;
        EXPECT_EQ(flagDefaultOff(j, c.key), c.defaultOff) << c.key;
    }
}

TEST_F(JsonReadersTest, TolerantNumbersDatesAndLists) {
    using namespace json_api;
    struct RealCase {
        Json value;
        double expected;
    };
    const RealCase reals[] = {
        {Json("3.5"), 3.5}, {Json("3,5"), 0}, {Json("1e3"), 1000},   {Json(" 2 "), 2}, {Json(true), 0},
        {Json(nullptr), 0}, {Json(7), 7},     {Json::array({1}), 0}, {Json("abc"), 0}, {Json(-0.25), -0.25}};
    for (const RealCase& c : reals) {
        EXPECT_EQ(real(c.value), c.expected) << c.value.dump();
    }
    EXPECT_EQ(real(Json("x"), -1), -1);
    // Values that are no finite number read as the fallback, whether a text or a value built in
    // code.
    const Json notFinite[] = {Json("1e999"),
                              Json("-1e999"),
                              Json("NaN"),
                              Json("inf"),
                              Json(std::numeric_limits<double>::infinity()),
                              Json(std::numeric_limits<double>::quiet_NaN())};
    for (const Json& value : notFinite) {
        EXPECT_EQ(real(value, -1), -1) << value.dump();
        EXPECT_EQ(optionalReal(Json{{"v", value}}, "v"), std::optional<double>(0.0)) << value.dump();
    }

    const Json n = Json::parse(R"({"a": 2.7, "b": -2.9, "c": "2", "d": 1e300, "e": 5})");
    EXPECT_EQ(wholeNumber(n, "a", 0), 2);
    EXPECT_EQ(wholeNumber(n, "b", 0), -2);
    EXPECT_EQ(wholeNumber(n, "d", 9), 0);
    EXPECT_EQ(optionalWholeNumber(n, "missing"), std::nullopt);
    EXPECT_THROW(wholeNumber(n, "c", 0), JsonDecodeError);

    EXPECT_EQ(date(Json("2024-05-01"))->toIso8601String(), "2024-05-01T00:00:00.000");
    EXPECT_TRUE(date(Json("2024-05-01T10:00:00Z"))->isUtc());
    EXPECT_EQ(date(Json("01/05/2024")), std::nullopt);
    EXPECT_EQ(date(Json(20240501)), date(Json("20240501")));

    const Json list = Json::parse(R"([{"a": 1}, null, "x", {}, [1], 3])");
    EXPECT_EQ(nonEmptyObjects(list), (std::vector<Json>{Json{{"a", 1}}}));
    EXPECT_TRUE(nonEmptyObjects(Json{{"a", 1}}).empty());
    EXPECT_EQ(textList(Json::parse(R"(["a", 1, null])")), (std::vector<std::string>{"a", "1", "null"}));
    EXPECT_TRUE(textList(Json("a")).empty());
    int calls = 0;
    const auto parse = [&](const Json&) { return ++calls; };
    EXPECT_EQ(nestedRecord(Json::object(), parse), std::nullopt);
    EXPECT_EQ(nestedRecord(Json::array({1}), parse), std::nullopt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(nestedRecord(Json{{"a", 1}}, parse), 1);
}

// One integer rule for every answer that gives whole numbers as numbers or as text.
TEST_F(JsonReadersTest, IntegersFromNumbersOrDecimalText) {
    using namespace json_api;
    const std::pair<Json, std::optional<std::int64_t>> cases[] = {
        {Json(12), 12},
        {Json(-2.9), -2},
        {Json(" -3 "), -3},
        {Json("+4"), 4},
        {Json("+-3"), std::nullopt},
        {Json("12.0"), std::nullopt},
        {Json("1e3"), std::nullopt},
        {Json(""), std::nullopt},
        {Json(1e300), std::nullopt},
        {Json(std::numeric_limits<std::uint64_t>::max()), std::nullopt},
        {Json("99999999999999999999"), std::nullopt},
        {Json(true), std::nullopt},
        {Json(nullptr), std::nullopt},
        {Json::array({1}), std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(integer(value), expected) << value.dump();
        EXPECT_EQ(integerOrZero(value), expected.value_or(0)) << value.dump();
    }
    EXPECT_EQ(integerOrZero(Json{{"n", "7"}}, "n"), 7);
    EXPECT_EQ(integerOrZero(Json("not an object"), "n"), 0);
}

TEST_F(JsonReadersTest, StrictAnswerReadersFailOnAnotherKindAndDefaultOnNone) {
    using namespace json_api;
    const Json j = Json::parse(R"({"f": true, "n": 2.5, "i": 3, "t": "x", "s": "2", "nul": null,
                                   "d": "2025-03-01T09:30:00Z", "bad": "soon",
                                   "l": [{"a": "x"}, 1, {"a": 2}]})");
    EXPECT_TRUE(strict::flag(j, "f", false));
    EXPECT_TRUE(strict::flag(j, "nul", true));
    EXPECT_EQ(strict::number(j, "i"), 3.0);
    EXPECT_EQ(strict::optionalNumber(j, "missing"), std::nullopt);
    EXPECT_EQ(strict::integer(j, "nul"), 0);
    EXPECT_EQ(strict::text(j, "missing", "general"), "general");
    EXPECT_TRUE(strict::date(j, "d")->isUtc());
    EXPECT_EQ(strict::date(j, "bad"), std::nullopt);
    struct Case {
        std::function<void()> read;
        const char* error;
    };
    const Case cases[] = {
        {[&] { strict::flag(j, "t", false); }, "t: must be a boolean, found text"},
        {[&] { strict::number(j, "s"); }, "s: must be a number, found text"},
        {[&] { strict::integer(j, "n"); }, "n: must be a whole number, found number"},
        {[&] { strict::text(j, "i"); }, "i: must be text, found number"},
        {[&] { strict::date(j, "i"); }, "i: must be text, found number"},
        {[&] { strict::recordList(j, "l", [](const Json& o) { return strict::text(o, "a"); }); },
         "l[2].a: must be text, found number"},
        {[&] { strict::recordList(j, "t", [](const Json&) { return 0; }); },
         "t: must be an array, found text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorPath(c.read), c.error);
    }
}

TEST_F(JsonReadersTest, MoneyInMinorUnitsFromMajorUnits) {
    using namespace json_api;
    EXPECT_EQ(readableMinor(Json("12.345")), 1235);
    EXPECT_EQ(readableMinor(Json(1e300)), std::nullopt);
    EXPECT_EQ(readableMinor(Json(nullptr)), std::nullopt);
    EXPECT_EQ(minorOrZero(Json("12,50")), 0);
    EXPECT_EQ(minorWithDecimalComma(Json("12,50")), 1250);
    EXPECT_EQ(minorWithDecimalComma(Json(true)), 0);
}

TEST_F(JsonReadersTest, StoredColumnsFailWhenTheyAreNotJsonOfTheirShape) {
    using namespace json_local;
    EXPECT_EQ(storedObject(R"({"a": 1})", "payload_json"), (Json{{"a", 1}}));
    EXPECT_EQ(storedArray("[1]", "lists"), Json::array({1}));
    EXPECT_EQ(storedValue("3", "payload_json"), Json(3));
    struct Case {
        std::function<void()> read;
        const char* error;
    };
    const Case cases[] = {
        {[] { storedObject("", "payload_json"); }, "payload_json: is not JSON text"},
        {[] { storedObject("{\"a\":", "payload_json"); }, "payload_json: is not JSON text"},
        {[] { storedValue("\xff", "payload_json"); }, "payload_json: is not JSON text"},
        {[] { storedObject("[1]", "payload_json"); }, "payload_json: must be an object, found array"},
        {[] { storedArray("{}", "lists"); }, "lists: must be an array, found object"},
        {[] {
             integer(Json{{"n", 2.5}}, "n", 0);
         },
         "n: must be a whole number, found number"},
        {[] {
             integer(Json{{"n", "2"}}, "n", 0);
         },
         "n: must be a whole number, found text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorPath(c.read), c.error);
    }
    EXPECT_EQ(integer(Json{{"n", nullptr}}, "n", 5), 5);
    EXPECT_EQ(anyText(Json{{"n", 12}}, "n"), "12");
    EXPECT_EQ(lenientDateTime(Json{{"d", "soon"}}, "d"), std::nullopt);
}

TEST(JsonDecodeError, ARecordsErrorNamesTheRecordAndTheWholePath) {
    const JsonDecodeError inner("PosUnit", "precision", "expected a whole number, got the text \"2\"");
    const JsonDecodeError outer = inner.nestedIn("PosProduct", "units[1]");
    EXPECT_EQ(outer.record(), "PosProduct");
    EXPECT_EQ(outer.path(), "units[1].precision");
    EXPECT_STREQ(outer.what(),
                 "Cannot read PosProduct: units[1].precision: expected a whole number, got the text \"2\"");
    EXPECT_EQ(outer.within("data[0]").path(), "data[0].units[1].precision");
    EXPECT_STREQ(JsonDecodeError("token", "must be text, found number").what(),
                 "JSON member \"token\" must be text, found number");
}

TEST(NumericText, AcceptsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},
        {"-12.5", -12.5},
        {"+.5", 0.5},
        {"5.", 5},
        {" 1e3 ", 1000},
        {"1E-2", 0.01},
        {"\u00A07\u2003", 7},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"--1", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e-400", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumericText(c.text), c.value) << c.text;
    }
    EXPECT_EQ(parseNumericText("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumericText("-1000e306"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumericText("0.0001e-320"), 0.0);
    EXPECT_EQ(parseFiniteNumericText("1e400"), std::nullopt);
    EXPECT_EQ(parseFiniteNumericText("1e300"), 1e300);
}

TEST(UnicodeTrim, RemovesUnicodeWhiteSpaceAndKeepsOtherBytes) {
    EXPECT_EQ(trimUnicodeWhitespace("\t\u00A0 Main\u2009store \u3000\uFEFF"), "Main\u2009store");
    EXPECT_EQ(trimUnicodeWhitespace("   "), "");
    EXPECT_EQ(trimUnicodeWhitespace("\xE2\x80"), "\xE2\x80");  // cut-off sequence kept
    EXPECT_EQ(trimUnicodeWhitespace(" \x80"), "\x80");
    EXPECT_EQ(trimUnicodeWhitespace("مرحبا "), "مرحبا");
}

}  // namespace
}  // namespace nelvo
