/*
 * Runs the password rules on fixed samples and checks that the length rule counts characters, not
 * bytes, and that a confirmation must match its password exactly.
 */
#include "features/auth/domain/password_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

TEST(PasswordRules, TheLengthCountsCharactersAsTypedBlanksIncluded) {
    struct Case {
        std::string password;
        bool long_enough;
    };
    // Eleven accented letters take 22 bytes, so a count of bytes would accept them; blanks count
    // like letters.
    const std::vector<Case> cases{
        {"elevenchars", false},
        {"elevenchars ", true},
        {"            ", true},
        {"twelve-chars", true},
        {"çãéíóúàèìòùâ", true},  // 12 characters, 24 bytes
        {"çãéíóúàèìòù", false},  // 11 characters, 22 bytes
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(password_rules::meetsMinimumLength(c.password), c.long_enough) << '"' << c.password << '"';
    }
    EXPECT_TRUE(password_rules::confirmationMatches("secret pass 1", "secret pass 1"));
    EXPECT_FALSE(password_rules::confirmationMatches("secret pass 1", "secret pass 1 "));
}

}  // namespace
}  // namespace nelvo
