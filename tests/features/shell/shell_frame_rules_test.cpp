/*
 * Checks the pure rules behind the shell's frame: layout and scale by width, the parts of the top
 * bar, the back and forward history, the message after a sync pass, route matching, crumbs and the
 * data to refresh for a view. Most are functions from plain values to a result, so tables of
 * inputs around each boundary cover them. The history is the one object with state, and its tests
 * depend on the order of the calls, including the push that follows each move.
 */
#include "features/shell/domain/route_crumbs.h"
#include "features/shell/domain/route_words.h"
#include "features/shell/domain/shell_history.h"
#include "features/shell/domain/shell_metrics.h"
#include "features/shell/domain/sync_feedback.h"
#include "features/shell/domain/view_refresh_rule.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Each breakpoint belongs to the wider layout: 639 is still mobile and 640 is compact, 1039 is
// still compact and 1040 is wide.
TEST(ShellMetricsTest, LayoutBreakpointsAndScales) {
    const struct {
        double width;
        ShellLayout layout;
    } layouts[] = {{320, ShellLayout::mobile},   {639, ShellLayout::mobile}, {640, ShellLayout::compact},
                   {1039, ShellLayout::compact}, {1040, ShellLayout::wide},  {1920, ShellLayout::wide}};
    for (const auto& c : layouts) {
        EXPECT_EQ(shellLayoutFor(c.width), c.layout) << c.width;
    }
    // The scale is 0.92 at 1000 and still 0.92 at 1103, reaches 1.0 at 1200 and is 1.08 at 1400.
    EXPECT_DOUBLE_EQ(shellScale(1000), 0.92);
    EXPECT_DOUBLE_EQ(shellScale(1103), 0.92);
    EXPECT_DOUBLE_EQ(shellScale(1200), 1.0);
    EXPECT_DOUBLE_EQ(shellScale(1400), 1.08);
    // Fonts do not shrink as far as the general scale: size 10 at width 600 becomes 9.6, a factor
    // of 0.96, while the upper factor is the same 1.08, giving 10.8 at width 3000.
    EXPECT_DOUBLE_EQ(shellFont(10, 600), 9.6);
    EXPECT_DOUBLE_EQ(shellFont(10, 3000), 10.8);
    EXPECT_DOUBLE_EQ(searchTriggerScale(800), 0.94);
}

// Outside the mobile layout the parts join one by one as the bar widens: breadcrumbs from 720, the
// title from 780, the navigation buttons by 820 and the branch selector from 900. The mobileWidth
// flag follows the width and not the layout: it is set at 600 without the mobile layout and unset
// at 1000 with it.
TEST(ShellMetricsTest, TopBarPartsByTheBarsOwnWidth) {
    const struct {
        double width;
        bool mobileLayout;
        bool crumbs, title, nav, branch, menu, mobileWidth;
    } cases[] = {
        {719, false, false, false, false, false, false, false},
        {720, false, true, false, false, false, false, false},
        {779, false, true, false, false, false, false, false},
        {780, false, true, true, false, false, false, false},
        {820, false, true, true, true, false, false, false},
        {899, false, true, true, true, false, false, false},
        {900, false, true, true, true, true, false, false},
        {600, false, false, false, false, false, false, true},
        // The mobile layout shows the menu and none of the wide parts, whatever the width.
        {1000, true, false, false, false, false, true, false},
        {400, true, false, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        const TopBarParts parts = topBarPartsFor(c.width, c.mobileLayout);
        // Names the width and layout in a failure, since six checks share this loop body.
        SCOPED_TRACE(testing::Message() << c.width << (c.mobileLayout ? " mobile" : ""));
        EXPECT_EQ(parts.breadcrumbs, c.crumbs);
        EXPECT_EQ(parts.title, c.title);
        EXPECT_EQ(parts.navButtons, c.nav);
        EXPECT_EQ(parts.branchSelector, c.branch);
        EXPECT_EQ(parts.menuButton, c.menu);
        EXPECT_EQ(parts.mobileWidth, c.mobileWidth);
    }
}

// Going back already moves the index, from 1 to 0, and the router then reports "/pos" as a normal
// push. Because that equals the current entry it changes nothing. Pushing "/inventory" from index
// 0 then cuts off "/customers" and lands at index 1.
TEST(ShellHistoryTest, BackThenANewLocationDropsTheForwardEntry) {
    ShellHistory history;
    history.push("/pos");
    history.push("/customers");
    EXPECT_EQ(history.back(), "/pos");
    history.push("/pos");  // the router shows what back asked for
    history.push("/inventory");
    EXPECT_EQ(history.entries(), QStringList({"/pos", "/inventory"}));
    EXPECT_EQ(history.index(), 1);
    EXPECT_FALSE(history.canGoForward());
}

TEST(ShellHistoryTest, BackAndForwardMoveWithoutAddingEntries) {
    ShellHistory history;
    // With no entries there is nowhere to move, so both directions return no value.
    EXPECT_FALSE(history.back().has_value());
    EXPECT_FALSE(history.forward().has_value());
    history.push("");
    EXPECT_EQ(history.entries(), QStringList({"/dashboard"})) << "an empty location is the dashboard";
    history.push("/pos");
    EXPECT_FALSE(history.push("/pos")) << "the current location again adds nothing";
    EXPECT_EQ(history.back(), "/dashboard");
    history.push("/dashboard");
    // The push that echoes a back step must leave the forward entry alone, or going back once
    // would make going forward impossible.
    EXPECT_TRUE(history.canGoForward());
    EXPECT_EQ(history.forward(), "/pos");
    history.push("/pos");
    EXPECT_EQ(history.entries(), QStringList({"/dashboard", "/pos"}));
    EXPECT_EQ(history.index(), 1);
    EXPECT_TRUE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());
}

// A pass ends when the previous status was syncing and the next is not. Its outcome is read from
// which time stamp moved from t1 to t2. A fresh success is announced for a manual or retry
// trigger; for a scheduled one it merely clears what is shown. A fresh failure is reported
// whatever the trigger, except that a manual pass with both stamps new counts as a success.
TEST(SyncFeedbackTest, TheEndOfAPassByTriggerAndOutcome) {
    const DateTime t1 = DateTime::fromMillisecondsSinceEpoch(1'000);
    const DateTime t2 = DateTime::fromMillisecondsSinceEpoch(2'000);
    // Both stamps start at t1, so a later snapshot that still has t1 brings no news of that kind.
    const SyncStatusSnapshot syncing{.isSyncing = true, .lastSuccessfulSyncAt = t1, .lastFailedSyncAt = t1};
    const SyncStatusSnapshot succeeded{.lastSuccessfulSyncAt = t2, .lastFailedSyncAt = t1};
    const SyncStatusSnapshot failed{.lastSuccessfulSyncAt = t1, .lastFailedSyncAt = t2};
    const SyncStatusSnapshot both{.lastSuccessfulSyncAt = t2, .lastFailedSyncAt = t2};
    const SyncStatusSnapshot nothingNew{.lastSuccessfulSyncAt = t1, .lastFailedSyncAt = t1};
    const struct {
        const char* name;
        std::optional<SyncStatusSnapshot> previous, next;
        std::string trigger;
        SyncFeedback feedback;
    } cases[] = {
        {"manual success", syncing, succeeded, "manual", SyncFeedback::success},
        {"retry success", syncing, succeeded, "retry", SyncFeedback::success},
        {"scheduled success clears only", syncing, succeeded, "scheduled", SyncFeedback::dismissOnly},
        {"failure of any trigger", syncing, failed, "scheduled", SyncFeedback::failure},
        {"manual with both: success wins", syncing, both, "manual", SyncFeedback::success},
        {"scheduled with both: the failure", syncing, both, "scheduled", SyncFeedback::failure},
        {"nothing new recorded", syncing, nothingNew, "manual", SyncFeedback::none},
        {"not the end of a pass", nothingNew, failed, "manual", SyncFeedback::none},
        {"still syncing", syncing, syncing.copyWith({.lastFailedSyncAt = t2}), "manual", SyncFeedback::none},
        {"no previous status", std::nullopt, failed, "manual", SyncFeedback::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(syncFeedbackFor(c.previous, c.next, c.trigger), c.feedback) << c.name;
    }
}

// A route matches on whole path segments: "pos" covers "/pos/checkout" but not "/posx". An empty
// location stands for the dashboard.
TEST(RouteWordsTest, ActiveEntryAndTitleCase) {
    EXPECT_TRUE(isFeatureRouteActive("pos", "/pos/checkout"));
    EXPECT_TRUE(isFeatureRouteActive("payments", "/payments"));
    EXPECT_FALSE(isFeatureRouteActive("pos", "/payments"));
    EXPECT_FALSE(isFeatureRouteActive("pos", "/posx"));
    EXPECT_TRUE(isFeatureRouteActive("dashboard", ""));
    EXPECT_TRUE(isFeatureRouteActive("staff", "/staff/roles"));
    // Runs of spaces collapse to one and the outer ones go. Only the first letter of a word is
    // changed, and segmentTitle also turns hyphens into spaces.
    EXPECT_EQ(titleCase("  catalog   import "), "Catalog Import");
    EXPECT_EQ(titleCase("iPhone case"), "IPhone Case") << "the rest of a word stays as it was";
    EXPECT_EQ(titleCase(""), "");
    EXPECT_EQ(segmentTitle("tax-profiles"), "Tax Profiles");
}

TEST(RouteCrumbsTest, TitleThenOneCrumbPerSegment) {
    CrumbLabels labels;
    labels.appTitle = "Nelvo POS";
    // Knows "staff" and nothing else, so the "Products" crumb below shows the fallback: without a
    // label, the title is made from the path segment.
    labels.feature = [](const QString& id) -> std::optional<QString> {
        if (id == "staff") {
            return QString("Staff");
        }
        return std::nullopt;
    };
    // Stands for a lookup that may not have its record yet. An unknown "u-8" becomes "U 8" by the
    // same fallback instead of leaving the crumb out.
    labels.staffMember = [](const QString& id) -> std::optional<QString> {
        return id == "u-7" ? std::optional<QString>("Amina Banda") : std::nullopt;
    };
    // Joins label and path into one string, so a single comparison checks the text and the target
    // of a crumb together.
    const auto labelsOf = [&](const QString& location) {
        QStringList out;
        for (const RouteCrumb& crumb : buildCrumbs(location, labels)) {
            out << crumb.label + " " + crumb.path;
        }
        return out;
    };
    EXPECT_EQ(labelsOf("/products/catalog-import"), QStringList({"Nelvo POS /dashboard", "Products /products",
                                                                 "Catalog Import /products/catalog-import"}));
    EXPECT_EQ(labelsOf("/staff/roles"),
              QStringList({"Nelvo POS /dashboard", "Staff /staff", "Roles /staff/roles"}));
    EXPECT_EQ(labelsOf("/staff/u-7").last(), "Amina Banda /staff/u-7");
    EXPECT_EQ(labelsOf("/staff/u-8").last(), "U 8 /staff/u-8") << "before the record arrives";
    // An empty location and "/" differ: the first is treated as the dashboard and gets a crumb for
    // it, the second has no segments and leaves just the app title.
    EXPECT_EQ(labelsOf(""), QStringList({"Nelvo POS /dashboard", "Dashboard /dashboard"}));
    EXPECT_EQ(labelsOf("/"), QStringList({"Nelvo POS /dashboard"}));
}

// A nested path such as "/pos/checkout" takes the target of its leading part. Locations with
// nothing to refresh, such as "/payments", give no value, and callers have to allow for that.
TEST(ViewRefreshRuleTest, FirstMatchingPrefix) {
    EXPECT_EQ(viewRefreshTargetFor("/pos/checkout"), ViewRefreshTarget::products);
    EXPECT_EQ(viewRefreshTargetFor("/market"), ViewRefreshTarget::marketplace);
    EXPECT_EQ(viewRefreshTargetFor("/dashboard"), ViewRefreshTarget::analytics);
    EXPECT_EQ(viewRefreshTargetFor("/printing"), ViewRefreshTarget::sales);
    EXPECT_EQ(viewRefreshTargetFor("/tax-profiles"), ViewRefreshTarget::taxProfiles);
    EXPECT_FALSE(viewRefreshTargetFor("/payments").has_value());
    EXPECT_FALSE(viewRefreshTargetFor("/settings").has_value());
}

}  // namespace
}  // namespace nelvo
