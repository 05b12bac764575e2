/*
 * Checks the usage counters, kept as one JSON object per tenant and user in the preferences store.
 */
#include "shortcuts_fixture.h"

namespace nelvo::test {
namespace {

class ShortcutsAnalyticsTest : public ShortcutsTest {
protected:
    std::shared_ptr<ShortcutsAnalyticsService> analytics() {
        return shortcutsContainer().read(shortcutsAnalyticsServiceProvider);
    }
};

TEST_F(ShortcutsAnalyticsTest, CountsPerTenantAndUserWithoutLosingBackToBackIncrements) {
    const AppSession session = storeSignedInSession();
    for (int i = 0; i < 3; ++i) {
        // Nothing is awaited between the calls, so each must build on the one before: the result
        // is 3, not 1.
        analytics()->increment(session, "search.global");
    }
    // Without a session the count goes to a separate anonymous record and leaves the owner's
    // alone.
    analytics()->increment(std::nullopt, "nav.pos");
    EXPECT_EQ(storedText(QStringLiteral("nelvo_pos.shortcuts.analytics.ACME.user-acme-owner")),
              QStringLiteral(R"({"search.global":3})"));
    EXPECT_EQ(analytics()->read(std::nullopt), (std::map<std::string, std::int64_t>{{"nav.pos", 1}}));
}

TEST_F(ShortcutsAnalyticsTest, ReadsNullAsZeroAndRefusesOtherShapesWithoutTouchingThem) {
    const QString key = QStringLiteral("nelvo_pos.shortcuts.analytics.local.anonymous");
    // A fraction is cut, not rounded: 4.7 reads as 4.
    prefsStore->setString(key, QStringLiteral(R"({"help.open":null,"nav.pos":4.7})"));
    EXPECT_EQ(analytics()->read(std::nullopt),
              (std::map<std::string, std::int64_t>{{"help.open", 0}, {"nav.pos", 4}}));
    for (const char* bad : {"[1]", R"({"help.open":"3"})", "{oops"}) {
        prefsStore->setString(key, QString::fromLatin1(bad));
        EXPECT_THROW(analytics()->increment(std::nullopt, "help.open"), std::runtime_error) << bad;
        // The text must survive unchanged, so the refusal has to come before any write.
        EXPECT_EQ(storedText(key), QString::fromLatin1(bad));
    }
}

}  // namespace
}  // namespace nelvo::test
