#pragma once

#include "core/providers/foundation_providers.h"
#include "core/sync_status/sync_engine_port.h"
#include "database/schema/app_database_base.h"
#include "features/auth/auth_fixture.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "settings/presentation/app_settings_controller.h"

#include "fixed_clock.h"
#include "test_app_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace nelvo::test {

// Records what the pages ask of the sync engine.
class RecordingEngineControls final : public SyncEngineControls {
public:
    void manualSync(const std::string& trigger) override { manualSyncs.push_back(trigger); }
    void reloadStatus() override { ++reloads; }

    std::vector<std::string> manualSyncs;
    int reloads = 0;
};

// A signed-in owner of the fake service, a database of the application's tables, the device
// settings in a temporary file and a notification queue that keeps every toast.
class SyncPagesTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        NotificationService::attach(&toasts);
        file.emplace(path());
        db = file->open();
        wire();
    }
    void TearDown() override {
        window.reset();
        NotificationService::attach(nullptr);
        AuthTest::TearDown();
    }

    void wire() {
        container().overrideWithValue(appDatabaseProvider, db);
        container().overrideWithValue(preferencesStoreProvider,
                                      std::shared_ptr<PreferencesStore>(preferences));
        container().overrideWithValue(syncEngineControlsProvider,
                                      std::shared_ptr<SyncEngineControls>(controls));
    }

    // As a store owner, who may change the store's configuration.
    void signIn() {
        if (!cashier) {
            service.state()["auth"]["users"][0]["role_codes"] = Json{"store_owner"};
        }
        storeSignedInSession();
        restore();
        runTask(container().future(appSettingsControllerProvider));
    }
    void signInAsCashier() {
        service.state()["auth"]["users"][0]["role_codes"] = Json{"cashier"};
        service.state()["auth"]["users"][0]["permission_codes"] = Json{"sales.create"};
        cashier = true;
        signIn();
    }
    void publish(const SyncStatusSnapshot& status) {
        container().notifier(syncStatusFeedProvider)->publish(status, "manual");
    }
    std::shared_ptr<AppSettingsController> settingsController() {
        return container().notifier(appSettingsControllerProvider);
    }

    // Shows a page in a window of its own; the page is deleted with the window.
    template <class Page>
    Page* show(Page* page, QSize size = QSize(900, 900)) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page->setParent(window.get());
        layout->addWidget(page);
        window->resize(size);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }
    // Lets pending loads finish and the page rebuild.
    static void settle() { QTest::qWait(30); }

    struct OutboxRow {
        std::string id;
        std::string status = "pending";
        std::string aggregateType = "sale";
        std::optional<std::string> errorCode{};
        std::optional<std::string> errorMessage{};
        std::int64_t ageSeconds = 0;
    };
    void putOutbox(const std::vector<OutboxRow>& rows) {
        const DateTime now = DateTime::now(clock);
        runTask(db->serializedWrite([&](SqlConnection& c) {
            for (const OutboxRow& row : rows) {
                const DateTime at = now.addMicroseconds(-row.ageSeconds * 1'000'000);
                db::SyncOutboxEntriesCompanion entry{.id = row.id,
                                                     .businessId = std::string("ACME"),
                                                     .aggregateType = row.aggregateType,
                                                     .aggregateId = row.id,
                                                     .eventType = row.aggregateType + ".create",
                                                     .operation = "create",
                                                     .payloadJson = "{}",
                                                     .priority = 1,
                                                     .status = row.status,
                                                     .createdAt = at,
                                                     .availableAt = at,
                                                     .idempotencyKey = row.id};
                if (row.status != "pending") {
                    entry.failedAt = at;
                    entry.lastErrorCode = row.errorCode;
                    entry.lastErrorMessage = row.errorMessage;
                }
                tables.syncOutboxEntries().insert(c, entry);
            }
        }));
    }

    template <class W>
    std::vector<W*> all(const QString& name) const {
        std::vector<W*> found;
        for (W* w : window->findChildren<W*>(name)) {
            if (w->isVisibleTo(window.get())) {
                found.push_back(w);
            }
        }
        return found;
    }
    QString labelText(const QString& name) const {
        auto* label = window->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    std::vector<QString> toastMessages() const {
        std::vector<QString> messages;
        for (const auto& entry : toasts.entries()) {
            messages.push_back(entry.message);
        }
        return messages;
    }
    static QString screenshotDir() {
        const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        return dir;
    }

    bool cashier = false;
    FixedClock clock;
    int toastIds = 0;
    NotificationQueueController toasts{[this] { return QString::number(++toastIds); }, clock};
    std::optional<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> db;
    db::AppDatabaseBase tables;
    std::shared_ptr<QSettingsPreferencesStore> preferences =
        std::make_shared<QSettingsPreferencesStore>(filePath("preferences.ini"));
    std::shared_ptr<RecordingEngineControls> controls = std::make_shared<RecordingEngineControls>();
    std::unique_ptr<QWidget> window;
};

}  // namespace nelvo::test
