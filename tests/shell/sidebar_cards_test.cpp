/*
 * Checks what the sidebar's user card and its wide and compact sync footers show for a given
 * snapshot. Snapshots go in through setSession or setStatus, and the results are read back through
 * accessors, tooltips and size hints. The widgets are reused between snapshots, so moving from one
 * state to the next is covered too.
 */
#include "shell/sidebar_parts.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// With a nullopt store name, session.store is left as AppSession creates it; this is how a user
// without a store is built.
AppSession sessionOf(const std::string& userName, std::optional<std::string> storeName) {
    AppSession session;
    session.user.name = userName;
    if (storeName) {
        WorkspaceContextSnapshot store;
        store.name = *storeName;
        session.store = store;
    }
    return session;
}

TEST(SidebarUserCard, ShowsTheInitialOrAQuestionMarkAndTheStoreName) {
    struct Case {
        std::optional<AppSession> session;
        const char* initial;
        const char* store;
    };
    const Case cases[] = {
        {sessionOf("ada owner", std::string(" Acme Main Store ")), "A", "Acme Main Store"},
        {sessionOf("   ", std::string("Acme")), "?", "Acme"},
        {sessionOf("", std::nullopt), "?", ""},
        {std::nullopt, "?", ""},
    };
    // One card goes through the cases in order, so the third must drop the "Acme" left by the
    // second.
    UserCard card;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial + std::string("/") + c.store);
        card.setSession(c.session);
        EXPECT_EQ(card.initial(), QString::fromUtf8(c.initial));
        EXPECT_EQ(card.storeName(), QString::fromUtf8(c.store));
    }
}

TEST(SidebarSyncFooters, ShowNotSyncedYetAndThePendingWork) {
    SyncFooter wide;
    CompactSyncFooter compact;
    SyncStatusSnapshot status;
    wide.setStatus(status);
    compact.setStatus(status);
    EXPECT_EQ(wide.timeText(), QStringLiteral("Not synced yet"));
    EXPECT_TRUE(wide.pendingText().isEmpty());
    EXPECT_FALSE(compact.showsPendingDot());
    EXPECT_TRUE(compact.toolTip().contains(QStringLiteral("Not synced yet")));
    // Taken while nothing is pending, as the baseline for the height comparison once there are
    // three jobs.
    const int quietHeight = wide.sizeHint().height();

    status.pendingJobs = 3;
    wide.setStatus(status);
    compact.setStatus(status);
    EXPECT_EQ(wide.pendingText(), QStringLiteral("3 pending"));
    // The pending chip takes a row of its own.
    EXPECT_GT(wide.sizeHint().height(), quietHeight);
    EXPECT_TRUE(compact.showsPendingDot());
    EXPECT_TRUE(compact.toolTip().contains(QStringLiteral("3 pending")));
}

}  // namespace
}  // namespace nelvo
