/*
 * Feeds the sync status indicator a table of snapshots and settings, each row leading to a
 * different display state, and checks the state, count and tooltip it shows. The screenshot test
 * draws the same table in the light and dark themes, so a new row reaches both tests. The table
 * and the indicators must share one clock, because some rows date their oldest job some hours
 * before now. A separate test clicks the widget and reads the route it emits.
 */
#include "features/sync/presentation/widgets/sync_status_indicator.h"

#include "design_system/theme/nelvo_theme.h"
#include "fixed_clock.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The folder sits beside the one holding the test program, so the directory the tests are started
// from makes no difference. Asking for the program's path needs a running application object.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

struct StateCase {
    const char* name;
    SyncStatusSnapshot snapshot;
    AppSettings settings;
    SyncDisplayState state;
    QString tooltip;
    QString count;
};

std::vector<StateCase> everyState(const Clock& clock) {
    const DateTime now = DateTime::now(clock);
    const auto hoursAgo = [&](int hours) {
        // An hour is 3,600,000,000 microseconds, more than a 32-bit int holds; the LL suffix makes
        // the product 64-bit. Seven hours take off 25,200,000,000.
        return DateTime::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - hours * 3'600'000'000LL);
    };
    // Changes are laid over a default snapshot, so a row names only the fields that matter to its
    // state.
    const auto snapshot = [](SyncStatusSnapshot::Changes changes) {
        return SyncStatusSnapshot{}.copyWith(changes);
    };
    AppSettings manual;
    manual.syncMode = "manual";
    // Several rows hold more than one fact and so fix which one wins: 2 waiting jobs while offline
    // read as offline, and the same 2 in manual mode as paused. Failed jobs beside waiting ones
    // make a partial failure, and on their own a failure. Only the pending and large backlog rows
    // expect a count; syncing has 4 jobs and shows none.
    return {
        {"synced", {}, {}, SyncDisplayState::synced, "Synced", ""},
        {"syncing",
         snapshot({.pendingJobs = 4, .isSyncing = true}),
         {},
         SyncDisplayState::syncing,
         "Syncing…",
         ""},
        {"pending",
         snapshot({.pendingJobs = 3, .oldestPendingCreatedAt = hoursAgo(1)}),
         {},
         SyncDisplayState::pending,
         "Waiting to sync",
         "3"},
        {"large-backlog",
         snapshot({.pendingJobs = 128, .oldestPendingCreatedAt = hoursAgo(7)}),
         {},
         SyncDisplayState::largeBacklog,
         "Large backlog",
         "128"},
        {"offline",
         snapshot({.pendingJobs = 2, .isOnline = false}),
         {},
         SyncDisplayState::offline,
         "Offline",
         ""},
        {"paused", snapshot({.pendingJobs = 2}), manual, SyncDisplayState::paused, "Sync paused", ""},
        {"degraded",
         snapshot({.circuitBreakerState = "open"}),
         {},
         SyncDisplayState::degraded,
         "Server unavailable",
         ""},
        {"retrying",
         snapshot({.circuitBreakerState = "halfOpen"}),
         {},
         SyncDisplayState::retrying,
         "Retrying",
         ""},
        {"partial-failure",
         snapshot({.pendingJobs = 2, .failedJobs = 3}),
         {},
         SyncDisplayState::partialFailure,
         "Partial failure",
         ""},
        {"failed", snapshot({.failedJobs = 1}), {}, SyncDisplayState::failed, "Sync failed", ""},
    };
}

TEST(SyncStatusIndicator, ShowsTheStateItsCountOnlyForWaitingWorkAndItsNameAsTooltip) {
    FixedClock clock;
    SyncStatusIndicator indicator(nullptr, nullptr, clock);
    EXPECT_EQ(indicator.state(), SyncDisplayState::synced);
    // One indicator goes through the whole table, so text left over from the row before would be
    // caught.
    for (const StateCase& c : everyState(clock)) {
        indicator.showStatus(c.snapshot, c.settings);
        EXPECT_EQ(indicator.state(), c.state) << c.name;
        EXPECT_EQ(indicator.countText(), c.count) << c.name;
        EXPECT_EQ(indicator.toolTip(), c.tooltip) << c.name;
    }
    // A count makes the pill wider than the icon alone.
    indicator.showStatus({}, {});
    // Measured after a reset to an empty status, since the loop leaves its last row on show.
    const int plain = indicator.sizeHint().width();
    indicator.showStatus(SyncStatusSnapshot{.pendingJobs = 42}, {});
    EXPECT_GT(indicator.sizeHint().width(), plain);
}

TEST(SyncStatusIndicator, APressOpensTheSyncCentre) {
    SyncStatusIndicator indicator(nullptr);
    // The click lands in the middle of the widget, so the widget needs a real size first.
    indicator.resize(indicator.sizeHint());
    indicator.show();
    QSignalSpy navigate(&indicator, &SyncStatusIndicator::navigate);
    QTest::mouseClick(&indicator, Qt::LeftButton);
    ASSERT_EQ(navigate.count(), 1);
    EXPECT_EQ(navigate.at(0).at(0).toString(), QStringLiteral("/sync"));
}

TEST(SyncStatusIndicator, Screenshots) {
    FixedClock clock;
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const NelvoTheme theme = buildNelvoTheme(brightness, QStringLiteral("en"));
        // The theme is shared by the whole program and must be set before the widgets of this
        // round are built.
        setCurrentNelvoTheme(theme);
        QWidget frame;
        frame.setAutoFillBackground(true);
        QPalette palette = frame.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(theme.tokens.surface));
        palette.setColor(QPalette::WindowText, QColor::fromRgba(theme.tokens.textSecondary));
        frame.setPalette(palette);
        auto* grid = new QGridLayout(&frame);
        grid->setContentsMargins(16, 12, 16, 12);
        grid->setHorizontalSpacing(12);
        int row = 0;
        for (const StateCase& c : everyState(clock)) {
            // The frame is the parent of the indicators and labels and deletes them when it goes
            // out of scope at the end of the round.
            auto* indicator = new SyncStatusIndicator(nullptr, &frame, clock);
            indicator->showStatus(c.snapshot, c.settings);
            grid->addWidget(indicator, row, 0, Qt::AlignLeft);
            grid->addWidget(new QLabel(indicator->toolTip(), &frame), row, 1);
            ++row;
        }
        frame.resize(260, frame.sizeHint().height());
        frame.show();
        // Gives the event loop a moment to lay out and paint the frame before it is grabbed.
        QTest::qWait(10);
        const QString name = brightness == Brightness::light ? QStringLiteral("sync-indicator-light.png")
                                                             : QStringLiteral("sync-indicator-dark.png");
        // The images are not compared with anything; the test fails only when one cannot be saved.
        ASSERT_TRUE(frame.grab().save(screenshotDir() + QLatin1Char('/') + name));
    }
    // Leaves the light theme for whatever runs next, not the dark one of the last round.
    setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, QStringLiteral("en")));
}

}  // namespace
}  // namespace nelvo::test
