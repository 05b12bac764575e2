/*
 * Checks the gate that shows the application until its database turns out to be locked, then
 * offers a reset. A fake source fails preparation until a quarantine was asked for, and a builder
 * records the generation of each application it makes, so a test can follow the path from locked
 * page through confirmation to a new application. Preparation and reset may finish later through
 * the event loop, so their results are awaited rather than read at once. The confirmation dialog
 * and the diagnostic report are checked on their own, without a gate.
 */
#include "shell/database_gate/local_database_gate.h"
#include "core/errors/holds_exception.h"
#include "database/gate/locked_database_report.h"
#include "shell/database_gate/reset_confirmation_dialog.h"

#include "fixed_clock.h"

#include "eventually.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace nelvo {
namespace {

// A type of its own, so that isLockedFailure can tell it from the plain runtime_error a failed
// quarantine throws.
struct LockedFailure : std::runtime_error {
    LockedFailure() : std::runtime_error("locked") {}
};

class FakeSource final : public LockedDatabaseSource {
public:
    bool lockedAtStart = false;
    bool failQuarantine = false;
    int prepares = 0;
    int quarantines = 0;

    QCoro::Task<void> prepare() override {
        ++prepares;
        // With lockedAtStart set, the first prepare throws; after one call to quarantine, the next
        // one succeeds.
        if (lockedAtStart && quarantines == 0) {
            throw LockedFailure();
        }
        co_return;
    }
    QCoro::Task<void> quarantineLockedDatabase() override {
        // Counted before the throw, so even a failed quarantine would let a later prepare succeed.
        // A gate that prepared again after a failed reset would therefore not stay locked.
        ++quarantines;
        if (failQuarantine) {
            throw std::runtime_error("nothing to move");
        }
        co_return;
    }
    QString databaseName() const override { return "nelvo_pos_db"; }
    QString databasePath() const override { return "/nonexistent/nelvo_pos_db.sqlite"; }
    bool isLockedFailure(std::exception_ptr e) const override { return holdsException<LockedFailure>(e); }
};

// The builder keeps a reference to the list, so the list must outlive the gate; each test declares
// it first.
LocalDatabaseGate::AppBuilder appBuilder(std::vector<int>& built) {
    return [&built](int generation) -> QWidget* {
        built.push_back(generation);
        return new QLabel(QStringLiteral("app %1").arg(generation));
    };
}

TEST(LocalDatabaseGate, ShowsTheApplicationWhenTheFileOpens) {
    auto source = std::make_shared<FakeSource>();
    std::vector<int> built;
    LocalDatabaseGate gate(appBuilder(built), source, {});
    ASSERT_EVENTUALLY_EQ(source->prepares, 1);
    // The count rises as prepare starts, before its outcome reaches the gate. The short wait gives
    // a wrong switch to the locked page time to show.
    QTest::qWait(10);
    EXPECT_FALSE(gate.locked());
    EXPECT_EQ(built, std::vector<int>{0});
}

TEST(LocalDatabaseGate, LockedFileReplacesTheApplicationAndAConfirmedResetStartsAFreshOne) {
    auto source = std::make_shared<FakeSource>();
    source->lockedAtStart = true;
    std::vector<int> built;
    bool answer = false;
    // Reads answer by reference at each call, so the test can decline first and agree later
    // through the same gate.
    LocalDatabaseGate gate(appBuilder(built), source, {}, {},
                           [&](QWidget*, const LockedDatabaseTexts&) { return answer; });
    EXPECT_EQ(built, std::vector<int>{0});  // shown first, replaced once preparation fails
    ASSERT_EVENTUALLY(gate.locked());
    // Taken only once the gate is locked, since until then the application is on show and the cast
    // would give null.
    auto* page = qobject_cast<LocalDatabaseLockedPage*>(gate.content());
    ASSERT_TRUE(page);

    page->confirmReset();  // declined: nothing starts
    EXPECT_EQ(source->quarantines, 0);

    answer = true;
    page->confirmReset();
    ASSERT_EVENTUALLY(!gate.locked());
    EXPECT_EQ(source->quarantines, 1);
    // The replaced application was generation 0, so one reset gives 1 and the builder has run
    // twice.
    EXPECT_EQ(gate.generation(), 1);
    EXPECT_EQ(built, (std::vector<int>{0, 1}));
}

TEST(LocalDatabaseGate, FailedResetShowsTheFailureAndEnablesTheButtonsAgain) {
    auto source = std::make_shared<FakeSource>();
    source->lockedAtStart = true;
    source->failQuarantine = true;
    std::vector<int> built;
    LocalDatabaseGate gate(appBuilder(built), source, {}, {},
                           [](QWidget*, const LockedDatabaseTexts&) { return true; });
    ASSERT_EVENTUALLY(gate.locked());
    auto* page = qobject_cast<LocalDatabaseLockedPage*>(gate.content());
    ASSERT_TRUE(page);
    page->confirmReset();
    ASSERT_EVENTUALLY(page->resetFailed());
    // A failed reset must leave the page usable, with both the retry and the support button within
    // reach.
    EXPECT_FALSE(page->resetting());
    EXPECT_TRUE(page->resetButton()->isEnabled());
    EXPECT_TRUE(page->supportButton()->isEnabled());
    EXPECT_TRUE(gate.locked());
}

TEST(ResetConfirmationDialog, ConfirmIsEnabledOnlyWhileUnderstood) {
    ResetConfirmationDialog dialog(LockedDatabaseTexts{});
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    dialog.understoodBox()->setChecked(true);
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    // Clearing the box must take the permission back, not just leave the button as the first tick
    // set it.
    dialog.understoodBox()->setChecked(false);
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    EXPECT_EQ(dialog.confirmButton()->objectName(), "local-database-reset-confirm");
}

TEST(LockedDatabaseReport, HasSevenLinesAndNoKeyOrPath) {
    LockedDatabaseReportFacts facts;
    facts.generatedAt = *DateTime::tryParse("2026-12-15T04:00:00.000Z");
    // The version text holds an email address on purpose: the report must redact it and keep the
    // words around it.
    facts.operatingSystemVersion = "Debian 12 user ann@shop.example";
    facts.deviceId = std::nullopt;
    facts.databaseName = "nelvo_pos_db";
    // This time has no milliseconds, yet the report prints it with .000, in the same form as the
    // generation time.
    facts.file = LockedDatabaseReportFacts::FileFacts{4096, *DateTime::tryParse("2026-12-14T10:00:00Z")};
    EXPECT_EQ(buildLockedDatabaseReport(facts),
              "Nelvo POS diagnostic report\n"
              "Generated: 2026-12-15T04:00:00.000Z\n"
              "App version: 1.2.7+17\n"
              "Platform: linux Debian 12 user [redacted-email]\n"
              "Device ID: -\n"
              "Local database: locked (encrypted, key missing on this device)\n"
              "Database file: nelvo_pos_db.sqlite, 4096 bytes, modified 2026-12-14T10:00:00.000Z\n");
    // Without file facts the line keeps the file name but ends in "missing" instead of a size and
    // time.
    facts.file.reset();
    facts.deviceId = QStringLiteral("d-1");
    const QString missing = buildLockedDatabaseReport(facts);
    EXPECT_TRUE(missing.contains("Device ID: d-1\n"));
    EXPECT_TRUE(missing.endsWith("Database file: nelvo_pos_db.sqlite, missing\n"));
}

}  // namespace
}  // namespace nelvo
