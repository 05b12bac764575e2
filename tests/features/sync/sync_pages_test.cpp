#include "sync_pages_fixture.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/theme/theme_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/domain/sync_api_health.h"
#include "features/sync/presentation/pages/sync_advanced_settings_page.h"
#include "features/sync/presentation/pages/sync_center_page.h"
#include "features/sync/presentation/pages/sync_diagnostics_page.h"
#include "features/sync/presentation/pages/sync_failed_page.h"
#include "features/sync/presentation/pages/sync_history_page.h"
#include "features/sync/presentation/pages/sync_pending_page.h"
#include "features/sync/presentation/sync_labels.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

SyncStatusSnapshot snapshotOf(SyncStatusSnapshot::Changes changes) {
    return SyncStatusSnapshot{}.copyWith(changes);
}

// A pass as the history stores it, every count zero until the case sets it.
db::SyncSessionEntriesCompanion pass(const char* id, DateTime startedAt, const char* trigger,
                                     const char* mode, const char* result) {
    return {.id = std::string(id),
            .startedAt = startedAt,
            .trigger = std::string(trigger),
            .mode = std::string(mode),
            .result = std::string(result),
            .uploadedCount = 0,
            .downloadedCount = 0,
            .failedCount = 0,
            .conflictCount = 0,
            .bytesSent = 0,
            .bytesReceived = 0};
}

class SyncCenterPageTest : public SyncPagesTest {
protected:
    SyncCenterPage* open() {
        return show(
            new SyncCenterPage(&container(), [this](const QString& to) { navigations.push_back(to); }));
    }
    QStringList cardRoutes() const {
        QStringList routes;
        for (QWidget* card : all<QWidget>(QStringLiteral("syncNavCard"))) {
            routes << card->property("route").toString();
        }
        return routes;
    }
    std::vector<QString> navigations;
};

TEST_F(SyncCenterPageTest, OfflineBannerReassuresWithThePendingCount) {
    signIn();
    const struct {
        std::int64_t pending;
        const char* message;
    } cases[] = {
        {0, "Your work is being saved safely on this device."},
        {1, "Your work is being saved safely on this device. 1 change is waiting to sync."},
        {7, "Your work is being saved safely on this device. 7 changes are waiting to sync."},
    };
    open();
    for (const auto& c : cases) {
        publish(snapshotOf({.pendingJobs = c.pending, .isOnline = false}));
        settle();
        EXPECT_EQ(labelText(QStringLiteral("syncOfflineMessage")), QString::fromLatin1(c.message))
            << c.pending;
    }
    publish(snapshotOf({.pendingJobs = 7}));
    settle();
    EXPECT_TRUE(all<QWidget>(QStringLiteral("syncOfflineBanner")).empty());
}

TEST_F(SyncCenterPageTest, AdvancedSettingsCardOnlyForStoreConfigurationRights) {
    signIn();
    open();
    EXPECT_EQ(cardRoutes(), (QStringList{"/sync/history", "/sync/pending", "/sync/failed",
                                         "/sync/diagnostics", "/sync/settings"}));
    QWidget* history = all<QWidget>(QStringLiteral("syncNavCard")).front();
    QTest::mouseClick(history, Qt::LeftButton);
    EXPECT_EQ(navigations, (std::vector<QString>{"/sync/history"}));

    window.reset();
    resetForNextCase();
    wire();
    signInAsCashier();
    open();
    EXPECT_EQ(cardRoutes(),
              (QStringList{"/sync/history", "/sync/pending", "/sync/failed", "/sync/diagnostics"}));
}

TEST_F(SyncCenterPageTest, CountsChipsAndTheManualSyncButtonFollowTheStatus) {
    signIn();
    open();
    publish(SyncStatusSnapshot{});
    settle();
    EXPECT_EQ(all<InsightChip>(QStringLiteral("syncUpToDateChip")).size(), 1u);
    EXPECT_TRUE(all<InsightChip>(QStringLiteral("syncNavCount")).empty()) << "no count chip for nothing";
    auto* button = all<NelvoButton>(QStringLiteral("syncManualButton")).front();
    EXPECT_EQ(button->text(), QStringLiteral("Manual sync"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(controls->manualSyncs, (std::vector<std::string>{"manual"}));

    publish(snapshotOf({.failedJobs = 1, .isSyncing = true}));
    settle();
    EXPECT_TRUE(all<InsightChip>(QStringLiteral("syncUpToDateChip")).empty());
    const auto counts = all<InsightChip>(QStringLiteral("syncNavCount"));
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.front()->variant(), InsightChipVariant::error);
    EXPECT_EQ(counts.front()->label(), QStringLiteral("1"));
    button = all<NelvoButton>(QStringLiteral("syncManualButton")).front();
    EXPECT_EQ(button->text(), QStringLiteral("Syncing..."));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(all<QProgressBar>(QStringLiteral("syncActivityProgress")).size(), 1u);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(controls->manualSyncs.size(), 1u) << "no second pass while one runs";
}

TEST_F(SyncCenterPageTest, ModeAndLastSyncedChips) {
    signIn();
    runTask(settingsController()->setSyncMode("nightly"));
    open();
    publish(SyncStatusSnapshot{});
    settle();
    EXPECT_EQ(all<InsightChip>(QStringLiteral("syncModeChip")).front()->label(), QStringLiteral("nightly"));
    EXPECT_EQ(all<InsightChip>(QStringLiteral("syncLastSyncedChip")).front()->label(),
              QStringLiteral("Last synced: Not synced yet"));
    runTask(settingsController()->setSyncMode("manual"));
    settle();
    EXPECT_EQ(all<InsightChip>(QStringLiteral("syncModeChip")).front()->label(),
              QStringLiteral("Manual only"));
    EXPECT_EQ(all<SecurityPanel>(QStringLiteral("syncStatusHeader")).front()->title(),
              QStringLiteral("Sync paused"));
}

TEST_F(SyncPagesTest, PendingPageCountsEveryWaitingRowAndListsTheOldestFifty) {
    signIn();
    auto* page = show(new SyncPendingPage(&container()));
    ASSERT_EVENTUALLY(!all<NelvoEmptyState>(QStringLiteral("syncPendingEmpty")).empty());

    std::vector<OutboxRow> rows;
    for (int i = 0; i < 60; ++i) {
        rows.push_back({.id = "sale-" + std::to_string(i), .ageSeconds = 1000 - i});
    }
    rows.push_back({.id = "gone", .status = "failed"});
    putOutbox(rows);
    publish(snapshotOf({.pendingJobs = 60}));
    ASSERT_EVENTUALLY(!all<QWidget>(QStringLiteral("syncPendingGroup")).empty());
    const auto groups = all<QWidget>(QStringLiteral("syncPendingGroup"));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front()->property("domain").toString(), QStringLiteral("sale"));
    EXPECT_EQ(labelText(QStringLiteral("syncPendingCount")), QStringLiteral("60"));
    EXPECT_TRUE(all<QWidget>(QStringLiteral("syncPendingItem")).empty()) << "collapsed at first";

    page->setExpanded("sale", true);
    ASSERT_EVENTUALLY(all<QWidget>(QStringLiteral("syncPendingItem")).size() == 50u);
}

TEST_F(SyncPagesTest, FailedPageRetriesAllAndSaysHowMany) {
    signIn();
    putOutbox({{.id = "f1", .status = "failed", .errorCode = "E_STOCK", .errorMessage = "Not enough stock"},
               {.id = "f2", .status = "blocked"},
               {.id = "f3", .status = "conflict", .errorCode = "E_DUP", .ageSeconds = 10}});
    auto* page = show(new SyncFailedPage(&container()));
    ASSERT_EVENTUALLY(all<QWidget>(QStringLiteral("syncFailedItem")).size() == 3u);
    (void)page;
    EXPECT_EQ(all<InsightChip>(QStringLiteral("syncFailedCode")).size(), 2u)
        << "a row without a code has no chip";
    QStringList messages;
    for (QLabel* label : all<QLabel>(QStringLiteral("syncFailedMessage"))) {
        messages << label->text();
    }
    EXPECT_TRUE(messages.contains(QStringLiteral("An unknown error occurred.")))
        << messages.join("|").toStdString();

    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncRetryAllButton")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!all<NelvoEmptyState>(QStringLiteral("syncFailedEmpty")).empty());
    EXPECT_EQ(toastMessages(), (std::vector<QString>{"3 operations queued for retry"}));
    EXPECT_EQ(controls->reloads, 1);
}

TEST_F(SyncPagesTest, FailedPageCopiesTheRowIdAndRetriesOneRow) {
    signIn();
    putOutbox({{.id = "row-42", .status = "failed", .errorMessage = "Server said no"}});
    show(new SyncFailedPage(&container()));
    ASSERT_EVENTUALLY(all<QWidget>(QStringLiteral("syncFailedItem")).size() == 1u);
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncCopyIdButton")).front(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("row-42"));
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncRetryButton")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!all<NelvoEmptyState>(QStringLiteral("syncFailedEmpty")).empty());
    EXPECT_EQ(toastMessages(), (std::vector<QString>{"Diagnostic ID copied", "Queued for retry"}));
}

TEST_F(SyncPagesTest, AFailedRequeueTellsTheUserAndLeavesThePageAsItWas) {
    signIn();
    putOutbox({{.id = "f1", .status = "failed"}, {.id = "f2", .status = "failed"}});
    show(new SyncFailedPage(&container()));
    ASSERT_EVENTUALLY(all<QWidget>(QStringLiteral("syncFailedItem")).size() == 2u);
    // The table goes away under the page, so the requeue cannot write.
    file->connect().exec("DROP TABLE sync_outbox_entries");
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncRetryAllButton")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!toasts.entries().isEmpty());
    EXPECT_EQ(toasts.entries().front().type, NotificationType::error);
    EXPECT_EQ(controls->reloads, 0);
    EXPECT_EQ(all<QWidget>(QStringLiteral("syncFailedItem")).size(), 2u);
}

TEST_F(SyncPagesTest, HistoryCardsShowWhatEachPassDid) {
    signIn();
    SyncBookkeeping bookkeeping(db);
    const DateTime start = DateTime::now(clock);
    const auto at = [&](int seconds) { return start.addMicroseconds(seconds * 1'000'000LL); };
    db::SyncSessionEntriesCompanion nightly = pass("s1", at(0), "nightly-job", "automatic", "success");
    nightly.finishedAt = at(0).addMicroseconds(2'700'000);
    db::SyncSessionEntriesCompanion failed = pass("s2", at(60), "manual", "automatic_core_only", "failed");
    failed.finishedAt = at(65);
    failed.uploadedCount = 3;
    failed.failedCount = 1;
    failed.bytesSent = 1000;
    failed.bytesReceived = 572864;
    failed.errorMessage = std::string("Network unreachable");
    for (const auto& session : {nightly, failed, pass("s3", at(120), "launch", "automatic", "running")}) {
        runTask(bookkeeping.insertSyncSession(session));
    }
    show(new SyncHistoryPage(&container()));
    ASSERT_EVENTUALLY(all<QWidget>(QStringLiteral("syncSessionCard")).size() == 3u);
    const auto chipsOf = [&](int card) {
        QStringList labels;
        QWidget* holder = all<QWidget>(QStringLiteral("syncSessionChips"))[card];
        for (auto* chip : holder->findChildren<InsightChip*>()) {
            labels << chip->label();
        }
        return labels;
    };
    const auto resultOf = [&](int card) {
        return all<QWidget>(QStringLiteral("syncSessionCard"))[card]
            ->findChild<InsightChip*>(QStringLiteral("syncSessionResult"))
            ->label();
    };
    // Newest first.
    EXPECT_EQ(resultOf(0), QStringLiteral("Running"));
    EXPECT_EQ(chipsOf(0), (QStringList{"App launch", "Automatic"}));
    EXPECT_EQ(resultOf(1), QStringLiteral("Failed"));
    EXPECT_EQ(chipsOf(1),
              (QStringList{"Manual", "Core sync", "5s", "3 uploaded", "1 failed", "560.4 KB transferred"}));
    EXPECT_EQ(all<QLabel>(QStringLiteral("syncSessionError")).size(), 1u);
    EXPECT_EQ(resultOf(2), QStringLiteral("Success"));
    EXPECT_EQ(chipsOf(2), (QStringList{"nightly-job", "Automatic", "2s"}));
}

class SyncDiagnosticsPageTest : public SyncPagesTest {
protected:
    SyncDiagnosticsPage* open() {
        auto* page = show(new SyncDiagnosticsPage(&container(), SyncDiagnosticsPage::loaderFor(container())));
        EXPECT_EVENTUALLY(page->hasSnapshot());
        return page;
    }
    QString rowValue(const char* row) const {
        auto* holder = window->findChild<QWidget*>(QString::fromLatin1(row));
        auto* value = holder ? holder->findChild<QLabel*>(QStringLiteral("syncDiagnosticsValue")) : nullptr;
        return value ? value->text() : QStringLiteral("<missing>");
    }
};

TEST_F(SyncDiagnosticsPageTest, ServerRowByTheProbesAnswer) {
    signIn();
    const struct {
        int status;
        const char* shown;
    } cases[] = {{401, "Connected ("}, {404, "Connected ("}, {503, "Server error (HTTP 503)"}};
    for (const auto& c : cases) {
        service.clearScripts();
        for (int i = 0; i < 8; ++i) {
            service.script("GET", "/sync/status", FakeResponse::json(c.status, Json{{"message", "x"}}));
        }
        open();
        EXPECT_TRUE(rowValue("syncServerRow").startsWith(QString::fromLatin1(c.shown)))
            << c.status << " " << rowValue("syncServerRow").toStdString();
        window.reset();
    }
    service.clearScripts();
    open();
    EXPECT_TRUE(rowValue("syncServerRow").startsWith("Connected ("))
        << rowValue("syncServerRow").toStdString();
    EXPECT_EQ(rowValue("syncBusinessRow"), QStringLiteral("ACME"));
    // The store's fiscal counts as the service gives them.
    EXPECT_EQ(rowValue("syncFiscalRow"),
              QStringLiteral("0 waiting, 0 rejected, 0 to check with the tax authority"));
    EXPECT_EQ(labelText(QStringLiteral("syncCursorsNone")), QStringLiteral("None"));
}

TEST_F(SyncDiagnosticsPageTest, AServiceThatDoesNotAnswerIsNotReachable) {
    // Nothing listens on the discard port of the loopback interface.
    auto client = clientFor(QStringLiteral("http://127.0.0.1:9"));
    const ApiHealth health = runTask(checkApiHealth(
        [client]() -> QCoro::Task<void> { co_await client->getJson(QStringLiteral("sync/status")); }));
    EXPECT_FALSE(health.reachable);
    EXPECT_FALSE(health.statusCode.has_value());
    EXPECT_FALSE(health.latencyMs.has_value());
    EXPECT_EQ(syncServerLabel(localizationsOf(window ? window.get() : nullptr), health),
              QStringLiteral("Not reachable"));
}

TEST_F(SyncDiagnosticsPageTest, WithoutASessionNoProbeAndDashes) {
    restore();
    open();
    EXPECT_EQ(rowValue("syncServerRow"), QStringLiteral("—"));
    EXPECT_EQ(rowValue("syncBusinessRow"), QStringLiteral("—"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(SyncDiagnosticsPageTest, TheCopiedReportHoldsNoCredentialOrSecret) {
    const AppSession signedIn = storeSignedInSession();
    restore();
    SyncBookkeeping bookkeeping(db);
    runTask(bookkeeping.markSyncFailure("f1",
                                        "GET /sync/pull?access_token=" + signedIn.token +
                                            "&password=hunter2 Authorization: Bearer " + signedIn.token,
                                        "{}"));
    runTask(bookkeeping.setResourceCursor("products", DateTime::now(clock), std::nullopt));
    auto* page = open();
    EXPECT_EQ(all<QWidget>(QStringLiteral("syncCursorRow")).size(), 1u);
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncCopyReportButton")).front(), Qt::LeftButton);
    (void)page;
    const QString report = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(report.startsWith("Nelvo POS diagnostic report\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("Last error: GET /sync/pull?access_token=[redacted]&password=[redacted]"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Cursor products: "));
    ASSERT_FALSE(signedIn.token.empty());
    EXPECT_FALSE(report.contains(QString::fromStdString(signedIn.token)));
    EXPECT_FALSE(report.contains("hunter2"));
    EXPECT_FALSE(rowValue("syncLastErrorRow").contains("hunter2"));
    EXPECT_EQ(toastMessages().back(),
              QStringLiteral("Diagnostic report copied. It contains no passwords, tokens or "
                             "customer contact details."));
}

TEST_F(SyncPagesTest, AdvancedSettingsShowOfferedValuesAndKeepWhatIsStored) {
    signIn();
    runTask(settingsController()->setSyncInterval(20));
    show(new SyncAdvancedSettingsPage(&container()));
    auto* normal = window->findChild<QComboBox*>(QStringLiteral("syncNormalIntervalRow"));
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->currentText(), QStringLiteral("1"));
    EXPECT_EQ(settingsController()->current().syncIntervalMinutes, 20);
    emit normal->activated(3);
    EXPECT_EVENTUALLY_EQ(settingsController()->current().syncIntervalMinutes, 15);

    auto* batch = window->findChild<QComboBox*>(QStringLiteral("syncBatchSizeRow"));
    emit batch->activated(4);
    EXPECT_EVENTUALLY_EQ(settingsController()->current().syncBatchRecordLimit, 250);
    auto* launch = window->findChild<QCheckBox*>(QStringLiteral("syncOnLaunchSwitch"));
    launch->click();
    EXPECT_EVENTUALLY_EQ(settingsController()->current().syncOnLaunch, false);
}

TEST_F(SyncPagesTest, ResumeNowOnlyWhilePaused) {
    signIn();
    show(new SyncAdvancedSettingsPage(&container()));
    EXPECT_TRUE(all<NelvoButton>(QStringLiteral("syncResumeButton")).empty());
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncPause1HourButton")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(all<NelvoButton>(QStringLiteral("syncResumeButton")).size() == 1u);
    const DateTime hourEnd = *settingsController()->current().syncPausedUntil;
    EXPECT_TRUE(
        all<SecurityPanel>(QStringLiteral("syncPausePanel")).front()->subtitle().startsWith("Paused until "));
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncPause15Button")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(settingsController()->current().syncPausedUntil &&
                      settingsController()->current().syncPausedUntil->isBefore(hourEnd));
    QTest::mouseClick(all<NelvoButton>(QStringLiteral("syncResumeButton")).front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(all<NelvoButton>(QStringLiteral("syncResumeButton")).empty());
    EXPECT_FALSE(settingsController()->current().syncPausedUntil.has_value());
    EXPECT_EQ(all<SecurityPanel>(QStringLiteral("syncPausePanel")).front()->subtitle(),
              QStringLiteral("Temporarily stop background sync on this device"));
}

TEST_F(SyncPagesTest, CashiersSeeOnlyTheRestrictedNotice) {
    signInAsCashier();
    show(new SyncAdvancedSettingsPage(&container()));
    EXPECT_EQ(all<NelvoEmptyState>(QStringLiteral("syncSettingsRestricted")).size(), 1u);
    EXPECT_EQ(window->findChild<QComboBox*>(), nullptr);
    EXPECT_TRUE(all<NelvoButton>(QString()).empty());
}

TEST_F(SyncPagesTest, Screenshots) {
    signIn();
    putOutbox({{.id = "p1", .ageSeconds = 300},
               {.id = "p2", .ageSeconds = 200},
               {.id = "f1", .status = "failed", .errorCode = "E_STOCK", .errorMessage = "Not enough stock"},
               {.id = "f2", .status = "blocked"}});
    SyncBookkeeping bookkeeping(db);
    const DateTime start = DateTime::now(clock);
    db::SyncSessionEntriesCompanion synced = pass("s1", start, "manual", "automatic", "success");
    synced.finishedAt = start.addMicroseconds(4'000'000);
    synced.uploadedCount = 12;
    synced.downloadedCount = 40;
    synced.conflictCount = 1;
    synced.bytesSent = 20000;
    synced.bytesReceived = 1600000;
    runTask(bookkeeping.insertSyncSession(synced));
    runTask(settingsController()->pauseSyncFor(std::chrono::minutes(15)));
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    for (const char* language : {"en", "ar"}) {
        theme.setLanguageCode(QString::fromLatin1(language));
        theme.apply();
        LocaleController locale(AppLocale::parse(QString::fromLatin1(language)));
        locale.installForApplication();
        const struct {
            const char* name;
            std::function<QWidget*()> make;
        } pages[] = {
            {"center", [&] { return new SyncCenterPage(&container(), {}); }},
            {"pending", [&] { return new SyncPendingPage(&container()); }},
            {"failed", [&] { return new SyncFailedPage(&container()); }},
            {"history", [&] { return new SyncHistoryPage(&container()); }},
            {"diagnostics",
             [&] {
                 return new SyncDiagnosticsPage(&container(), SyncDiagnosticsPage::loaderFor(container()));
             }},
            {"settings", [&] { return new SyncAdvancedSettingsPage(&container()); }},
        };
        for (const auto& p : pages) {
            publish(snapshotOf({.pendingJobs = 2, .failedJobs = 2, .isOnline = false}));
            QWidget* page = show(p.make(), QSize(900, 1000));
            if (auto* pending = qobject_cast<SyncPendingPage*>(page)) {
                pending->setExpanded("sale", true);
            }
            QTest::qWait(150);
            ASSERT_TRUE(window->grab().save(
                screenshotDir() +
                QStringLiteral("/sync-%1-%2.png").arg(QLatin1String(p.name), QLatin1String(language))));
            window.reset();
        }
    }
    theme.setLanguageCode(QStringLiteral("en"));
    theme.apply();
    LocaleController english(AppLocale::parse(QStringLiteral("en")));
    english.installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace nelvo::test
