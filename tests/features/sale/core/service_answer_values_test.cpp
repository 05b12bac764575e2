/*
 * Pins down how loosely typed service JSON becomes money, numbers, text, name maps and dates, and
 * how Unicode blanks are stripped from text. Values go through the free readers directly, or
 * through a small helper that wraps them in a record for ServiceJsonReader. Unreadable input is
 * expected to end as zero, as nothing or as an empty container, not as an exception. The
 * whitespace tests go from fixed byte sequences to a random run that checks properties instead of
 * exact results.
 */
#include "core/json/json_api_read.h"
#include "core/json/service_json_reader.h"
#include "core/text/unicode_whitespace.h"

#include "core/text/unicode_trim.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <random>
#include <string_view>
#include <utility>

namespace nelvo {
namespace {

using namespace json_api;

// stringMap reads a member of a record, so the bare value is first put under the key "map" of a
// throwaway record.
TextMap textMapOf(const Json& value) {
    return ServiceJsonReader(Json{{"map", value}}, "Record").stringMap("map");
}

TextMap localizedNameOf(const Json& record) {
    return ServiceJsonReader(record, "Record").localizedName();
}

// Each row holds the result of two readers. They part ways only at "12,50": the plain reader gives
// 0, the other takes the comma as a decimal point and gives 1250. With both a comma and a dot, as
// in "1,234.50", neither reads the text.
TEST(ServiceAnswerValues, MajorUnitsToMinorUnits) {
    struct Case {
        Json value;
        std::int64_t minor;
        std::int64_t currencyMinor;
    };
    // Halves round away from zero: 0.125 is exactly 12.5 minor units and gives 13, -0.125 gives
    // -13. Cutting off instead of rounding would fail at 19.99, whose product with 100 lies just
    // below 1999 in a double. The no-break space literal is split because a hex escape swallows
    // the hex digits that follow it.
    const Case cases[] = {
        {12.5, 1250, 1250},
        {"12.5", 1250, 1250},
        {" 12.5 ", 1250, 1250},
        {"\xC2\xA0"
         "12.5\t",
         1250, 1250},  // no-break space
        {12, 1200, 1200},
        {7, 700, 700},
        {"12,50", 0, 1250},
        {"1,234.50", 0, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {true, 0, 0},
        {Json::array({1}), 0, 0},
        {Json::object({{"a", 1}}), 0, 0},
        {nullptr, 0, 0},
        {0.125, 13, 13},
        {-0.125, -13, -13},
        {19.99, 1999, 1999},
        {12.345, 1235, 1235},
        {"-0.5", -50, -50},
        {"1e3", 100000, 100000},
        {".5", 50, 50},
        {"5.", 500, 500},
        {"+2", 200, 200},
        {"1e400", 0, 0},  // beyond a double: unreadable
        {1e300, 0, 0},    // beyond 64 bits of minor units
        {"NaN", 0, 0},
        {"Infinity", 0, 0},
    };
    for (const Case& c : cases) {
        // The JSON text keeps the quotes, so a failure tells the row 12.5 from the row "12.5".
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(minorOrZero(c.value), c.minor);
        EXPECT_EQ(minorWithDecimalComma(c.value), c.currencyMinor);
    }
}

// Text has to be a number from end to end: "1e" and "1.2.3" give 0 rather than the 1 or 1.2 they
// begin with. A result of 0 therefore does not tell a real zero from unreadable input.
TEST(ServiceAnswerValues, RealsFromNumbersAndNumericText) {
    EXPECT_EQ(real("3.5"), 3.5);
    EXPECT_EQ(real("3,5"), 0);
    EXPECT_EQ(real("1e3"), 1000);
    EXPECT_EQ(real(2), 2.0);
    EXPECT_EQ(real(true), 0);
    EXPECT_EQ(real(nullptr), 0);
    EXPECT_EQ(real("1e"), 0);
    EXPECT_EQ(real("."), 0);
    EXPECT_EQ(real("1.2.3"), 0);
    EXPECT_EQ(real("٣"), 0);  // only ASCII digits count
    // Too small and too large both end at 0, for different reasons: zero is the nearest double to
    // 1e-400, while 1e400 would otherwise become infinity.
    EXPECT_EQ(real("1e-400"), 0.0);
    EXPECT_EQ(real("1e400"), 0.0);
    EXPECT_EQ(real("NaN"), 0.0);
    EXPECT_EQ(real("inf"), 0.0);
    // The same rule for values that are already doubles. NaN equals nothing, not even itself, so
    // the comparison below also fails if a NaN slips through.
    EXPECT_EQ(real(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(real(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// Of the five entries only the first stays; null, text, the empty map and the nested array are
// dropped. A lone map is not taken for a list of one, it gives an empty result.
TEST(ServiceAnswerValues, MapListKeepsOnlyNonEmptyMaps) {
    const Json list = Json::array({Json{{"a", 1}}, nullptr, "text", Json::object(), Json::array({1})});
    const auto maps = nonEmptyObjects(list);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0], (Json{{"a", 1}}));
    EXPECT_TRUE(nonEmptyObjects(Json{{"a", 1}}).empty());
    EXPECT_TRUE(nonEmptyObjects("a").empty());
}

// Null is treated differently by the two readers: textList writes it out as the word "null", while
// stringMap keeps the key with an empty text.
TEST(ServiceAnswerValues, StringListAndStringMapUseTextForms) {
    EXPECT_EQ(textList(Json::array({"a", 1, nullptr, 2.0, true})),
              (std::vector<std::string>{"a", "1", "null", "2.0", "true"}));
    EXPECT_TRUE(textList("a").empty());

    const TextMap names = textMapOf(Json{{"en", "Tea"}, {"fr", nullptr}, {"ar", 5}});
    EXPECT_EQ(names, (TextMap{{"en", "Tea"}, {"fr", ""}, {"ar", "5"}}));
    // "ar" sorts before "en", so a map ordered by key would fail here: the names must stay in the
    // order the service sent them.
    EXPECT_EQ(names.begin()->first, "en");
    EXPECT_TRUE(textMapOf(Json::array()).empty());
}

// Only the ends are trimmed, the blank inside "a b" stays. Null gives nothing here, unlike in
// textList, and 5.0 keeps its decimal in the text form.
TEST(ServiceAnswerValues, TrimmedStringIsNoneWhenBlank) {
    EXPECT_EQ(trimmedText(" a b "), "a b");
    EXPECT_EQ(trimmedText(12), "12");
    EXPECT_EQ(trimmedText(5.0), "5.0");
    EXPECT_EQ(trimmedText("\xE3\x80\x80"), std::nullopt);  // ideographic space
    EXPECT_EQ(trimmedText("  "), std::nullopt);
    EXPECT_EQ(trimmedText(nullptr), std::nullopt);
}

// The record's own names win as soon as they hold an entry. An empty map counts as missing, so
// metadata is asked next, and metadata that is no map gives no names at all.
TEST(ServiceAnswerValues, LocalizedNameFallsBackToMetadata) {
    const Json french{{"fr", "Thé"}};
    EXPECT_EQ(localizedNameOf(Json{{"metadata", {{"localized_name", french}}}}), (TextMap{{"fr", "Thé"}}));
    EXPECT_EQ(
        localizedNameOf(Json{{"localized_name", Json::object()}, {"metadata", {{"localized_name", french}}}}),
        (TextMap{{"fr", "Thé"}}));
    EXPECT_EQ(localizedNameOf(
                  Json{{"localized_name", {{"en", "Tea"}}}, {"metadata", {{"localized_name", french}}}}),
              (TextMap{{"en", "Tea"}}));
    EXPECT_TRUE(localizedNameOf(Json{{"metadata", "x"}}).empty());
}

// A date without a zone becomes local midnight, while a trailing Z keeps the value in UTC with its
// hour unshifted. Slashed text is refused, since it could mean 1 May or 5 January.
TEST(ServiceAnswerValues, DatesParseLenientlyAndNeverFail) {
    const auto local = date("2024-05-01");
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->isUtc());
    EXPECT_EQ(*local, *DateTime::fromFields(2024, 5, 1));
    const auto utc = date("2024-05-01T10:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_TRUE(utc->isUtc());
    EXPECT_EQ(utc->hour(), 10);
    EXPECT_EQ(date("01/05/2024"), std::nullopt);
    EXPECT_EQ(date(nullptr), std::nullopt);
    EXPECT_EQ(date(20240501), DateTime::fromFields(2024, 5, 1));  // text form of the number
}

TEST(UnicodeWhitespace, RemovesEveryKind) {
    EXPECT_EQ(removeUnicodeWhitespace(" 1 2\t3\n\xE2\x80\x83"
                                      "4 \xEF\xBB\xBF"),
              "1234");
    EXPECT_EQ(removeUnicodeWhitespace("é-1"), "é-1");
    // A broken UTF-8 sequence is kept, not mistaken for space.
    EXPECT_EQ(removeUnicodeWhitespace("a\xC2 "), "a\xC2");
}

// Malformed bytes are kept as they are: neither read as blanks nor joined into a character once
// the blank between them is gone.
TEST(UnicodeWhitespace, MalformedBytesAreKeptAndNeverJoined) {
    // A lead byte parted from its continuation bytes by a blank is the hard case. Dropping that
    // blank would form a new, well-formed blank, which a second pass would remove, so the result
    // would depend on how often the function runs.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\xC0\xA0", "\xC0\xA0"},  // an overlong blank is no blank
        {"1\xE0\x80\xA0"
         "2",
         "1\xE0\x80\xA0"
         "2"},                                         // nor is an overlong U+0020 in three bytes
        {"\xE2\x20\x80\x80", "\xE2\x20\x80\x80"},      // dropping the blank would make U+2000
        {"\xE2\x80\x20\x80", "\xE2\x80\x20\x80"},      // the same, one byte later
        {"\xE2\x20\x20\x80\x80", "\xE2\x20\x80\x80"},  // one blank is enough to keep them apart
        {"\xE2 A\x80",
         "\xE2"
         "A\x80"},  // a letter keeps them apart already
        {"\xED\xA0\x80 1",
         "\xED\xA0\x80"
         "1"},                                     // a surrogate is malformed, kept
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // past U+10FFFF
        {"1\xE2\x80\x80"
         "2",
         "12"},  // a well-formed U+2000 still goes
    };
    for (const auto& [raw, expected] : cases) {
        const std::string once = removeUnicodeWhitespace(raw);
        EXPECT_EQ(once, expected) << testing::PrintToString(std::string(raw));
        EXPECT_EQ(removeUnicodeWhitespace(once), once) << testing::PrintToString(std::string(raw));
    }
}

// Malformed sequences decode to the replacement character, so encoding the text again gives other
// bytes than those that came in.
bool isWellFormedUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8() ==
           QByteArray(text.data(), qsizetype(text.size()));
}

// Over random bytes, weighted towards blanks, lead and continuation bytes: a second pass changes
// nothing, only bytes of the input remain and in their order, and well-formed text keeps no blank.
TEST(UnicodeWhitespace, ASecondPassChangesNothingForAnyBytes) {
    // The fixed seed repeats the same draws on each run, so a failing input turns up again.
    std::mt19937 random(20240521);
    const std::string_view pieces[] = {
        " ",    "\t",   "A",    "\x80",     "\xA0",         "\xBF",         "\xC0",         "\xC2", "\xE2",
        "\xE3", "\xF0", "\xFF", "\xC2\xA0", "\xE2\x80\x80", "\xE3\x80\x80", "\xEF\xBB\xBF", "é"};
    // The upper bound is inclusive and lies one past the last index: with 17 pieces, a draw of 17
    // means a random byte instead of a piece.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)));
    std::uniform_int_distribution<int> size(0, 12);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int run = 0; run < 20000; ++run) {
        std::string input;
        // The length is drawn once, in the initialiser; 0 is possible, so empty input is covered
        // too.
        for (int i = size(random); i > 0; --i) {
            const int choice = pick(random);
            if (choice == int(std::size(pieces))) {
                input.push_back(char(anyByte(random)));
            } else {
                input.append(pieces[choice]);
            }
        }
        const std::string once = removeUnicodeWhitespace(input);
        ASSERT_EQ(removeUnicodeWhitespace(once), once) << testing::PrintToString(input);
        std::size_t at = 0;
        for (const char byte : once) {
            // Looks for each kept byte after the place of the one before, which proves order as
            // well as origin. For "A B" giving "AB", A is found at 0 and the search for B starts
            // at 1.
            at = input.find(byte, at);
            ASSERT_NE(at, std::string::npos) << testing::PrintToString(input);
            ++at;
        }
        // Malformed input is left out, because there a blank may be kept on purpose to hold broken
        // bytes apart.
        if (isWellFormedUtf8(input)) {
            const QString text = QString::fromUtf8(once.data(), qsizetype(once.size()));
            for (const char32_t c : text.toUcs4()) {
                ASSERT_FALSE(isUnicodeWhitespace(c)) << testing::PrintToString(input);
            }
        }
    }
}

}  // namespace
}  // namespace nelvo
