/*
 * Sets up what the document type settings tests share: a fake service reached over HTTP, a
 * signed-in owner, and preferences and an image dialog the test controls. SetUp starts the
 * service, signs in and persists the session, but leaves the provider container alone. A test
 * first adjusts `session`, `preferences` or `dialog`, then calls start() for the shared container
 * or prepare() for one of its own; both load the settings before returning. Afterwards the test
 * reads results back through stored(), snackText() and logoUploads().
 */
#pragma once

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "design_system/overlay/snack_bar.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "platform/files/open_image_file_dialog.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/doc_type_settings_store.h"
#include "settings/presentation/doc_type_settings_controller.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace nelvo::test {

// Preferences that can be read but refuse every write, as a full disk does.
class UnwritablePreferences final : public PreferencesStore {
public:
    std::optional<QString> getString(const QString& key) const override { return inner.getString(key); }
    // With `refuse` cleared, writes and removals reach `inner`, so a test can switch from failing
    // to working storage halfway through.
    void setString(const QString& key, const QString& value) override {
        if (refuse) {
            throw PreferencesWriteError("disk full");
        }
        inner.setString(key, value);
    }
    std::optional<QStringList> getStringList(const QString& key) const override {
        return inner.getStringList(key);
    }
    // Refuses whatever `refuse` says, unlike the two switchable operations.
    void setStringList(const QString&, const QStringList&) override {
        throw PreferencesWriteError("disk full");
    }
    void remove(const QString& key) override {
        if (refuse) {
            throw PreferencesWriteError("disk full");
        }
        inner.remove(key);
    }
    bool contains(const QString& key) const override { return inner.contains(key); }
    // Public so a test can seed values past the refusal, or check that a refused write left
    // nothing behind.
    InMemoryPreferencesStore inner;
    bool refuse = true;
};

// Answers the open-image dialog with a path set by the test (none: cancelled).
class ScriptedImageDialog final : public OpenImageFileDialog {
public:
    QCoro::Task<std::optional<QString>> chooseImage(QWidget*, QString) override {
        // Counted before the answer is given, so a cancelled dialog counts as opened too.
        ++opened;
        co_return answer;
    }
    std::optional<QString> answer;
    int opened = 0;
};

// The fake service with a stored session of the ACME owner in a store (none with `storeId`
// unset), device preferences in memory, and the page shown in a window of its own.
class DocTypeSettingsTest : public TempDirTest {
protected:
    // The order matters: the base address exists once the service runs, the client needs that
    // address, and the sign-in needs the client. The token it yields goes into `session` before
    // that is persisted.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        // Retries follow at once instead of waiting, which keeps tests of failing requests short.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        session.token = signInFakeOwner(*client);
        // Drops the sign-in traffic, so request counts in a test start from zero.
        service.clearRequests();
        session.scope = "tenant";
        session.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme Stores"};
        session.store = WorkspaceContextSnapshot{.id = "store-acme-main", .name = "Acme Main Store"};
        session.user.id = "user-acme-owner";
        auth = std::make_shared<AuthLocalDataSource>(makeTestSecureStore(filePath("secure_storage.json")));
        runTask(auth->persistSession(session));
    }

    // Call after seeding preferences, since the settings are loaded here. A null `chosen` keeps
    // the in-memory preferences the fixture was built with.
    void start(std::shared_ptr<PreferencesStore> chosen = nullptr) {
        if (chosen) {
            preferences = std::move(chosen);
        }
        prepare(container);
    }
    // `target` over the fake service and `preferences`, with its settings loaded.
    void prepare(ProviderContainer& target) {
        // The overrides come before the load at the end, so that the settings are built from the
        // fakes.
        target.overrideWithValue(nelvoApiClientProvider, client);
        target.overrideWithValue(authLocalDataSourceProvider, auth);
        target.overrideWithValue(apiBaseUrlProvider, QUrl(service.baseUrl()));
        target.overrideWithValue(preferencesStoreProvider, preferences);
        target.overrideWithValue(openImageFileDialogProvider, std::shared_ptr<OpenImageFileDialog>(dialog));
        // A factory rather than a value: it reads `session` when it runs, so a test can change
        // `session` and invalidate this provider to switch stores.
        target.overrideWith(signedInSessionProvider,
                            [this](Ref&) { return std::optional<AppSession>(session); });
        runTask(target.future(docTypeSettingsProvider));
    }
    // Writes beneath the controller, so it has to run before prepare() for the loaded settings to
    // include it.
    void storeSettings(const DocTypeSettings& settings) {
        preferences->setString(kDocTypeSettingsKey, QString::fromStdString(settings.toJson().dump()));
    }
    DocTypeSettings stored() const { return readDocTypeSettings(*preferences); }

    // The default content is just the eight-byte PNG signature: enough to look like a PNG by its
    // first bytes, but not a decodable picture.
    QString writeFile(const QString& name, const QByteArray& bytes = QByteArray("\x89PNG\r\n\x1a\n", 8)) {
        const QString path = filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Searches the whole window, as a snack bar need not be a child of the page. Gives an empty
    // string when there is none, and the last one found when there are several.
    static QString snackText(QWidget* anyWidget) {
        const auto bars = anyWidget->window()->findChildren<SnackBar*>();
        return bars.isEmpty() ? QString() : bars.back()->text();
    }
    std::size_t logoUploads() const {
        std::size_t count = 0;
        for (const FakeRequest& request : service.requests()) {
            count += request.method == "POST" && request.path.endsWith(QStringLiteral("/logo")) ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so `container` goes first, while the client,
    // preferences and service it was given still exist. Keep it last.
    FakeService service;
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<AuthLocalDataSource> auth;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<ScriptedImageDialog> dialog = std::make_shared<ScriptedImageDialog>();
    AppSession session;
    ProviderContainer container;
};

}  // namespace nelvo::test
