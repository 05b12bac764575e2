/*
 * Checks the conversion of UTF-16 to UTF-8 for characters of one to four bytes, and that an
 * unpaired surrogate or a null pointer gives an empty string.
 */
#include "wide_to_utf8.h"

#include <gtest/gtest.h>

namespace nelvo::host {
namespace {

struct WideCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::u16string wide;
    std::string utf8;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name on failure.
void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.name;
}

class WideToUtf8Test : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideToUtf8Test, Converts) {
    EXPECT_EQ(wideToUtf8(GetParam().wide), GetParam().utf8);
}

// U+1F600 is the pair D83D DE00 in UTF-16 and four bytes in UTF-8. One bad unit voids the whole
// result: the "a" and "b" around D800 are lost too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideToUtf8Test,
    ::testing::Values(WideCase{"empty", u"", ""}, WideCase{"ascii", u"b c", "b c"},
                      WideCase{"two_byte", u"\u00e9", "\xc3\xa9"},
                      WideCase{"three_byte", u"\u20ac", "\xe2\x82\xac"},
                      WideCase{"surrogate_pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
                      WideCase{"unpaired_high", std::u16string(u"a") + char16_t(0xD800) + u"b", ""},
                      WideCase{"unpaired_low", std::u16string(1, char16_t(0xDC00)), ""},
                      WideCase{"high_at_end", std::u16string(u"x") + char16_t(0xDBFF), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WideToUtf8, NullGivesEmpty) {
    EXPECT_EQ(wideToUtf8(static_cast<const char16_t*>(nullptr)), "");
}

}  // namespace
}  // namespace nelvo::host
