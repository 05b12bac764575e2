#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/state/state.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"
#include "platform/passkey_cancelled.h"
#include "platform/secure_storage_provider.h"

#include "eventually.h"
#include "fake_service.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <QElapsedTimer>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo::test {

// The prompt of a passkey authenticator, scripted by the test.
class FakePasskeyAuthenticator final : public PasskeyAuthenticator {
public:
    QCoro::Task<Json> getAssertion(Json request) override {
        requests.push_back(request);
        if (refuse) {
            throw std::runtime_error("The operation was cancelled by the user.");
        }
        co_return Json{
            {"id", credentialId},
            {"rawId", credentialId},
            {"type", "public-key"},
            {"response", {{"clientDataJSON", "e30"}, {"authenticatorData", "AA"}, {"signature", "AA"}}}};
    }

    QCoro::Task<Json> createCredential(Json options) override {
        creations.push_back(options);
        if (refuse) {
            throw PasskeyCancelled();
        }
        co_return Json{{"id", credentialId},
                       {"rawId", credentialId},
                       {"type", "public-key"},
                       {"response", {{"clientDataJSON", "e30"}, {"attestationObject", "AA"}}}};
    }

    std::vector<Json> requests;
    std::vector<Json> creations;
    std::string credentialId = "cred-1";
    bool refuse = false;
};

// A container wired to a fake service on loopback and a secure store in a temporary folder. The
// container is made on first use, so a test can point it elsewhere first.
class AuthTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        baseUrl = service.baseUrl();
        store = makeTestSecureStore(filePath("secure_storage.json"));
    }
    void TearDown() override {
        container_.reset();
        TempDirTest::TearDown();
    }

    // A fresh device and container for the next case of a table; the service keeps its state.
    void resetForNextCase() {
        container_.reset();
        for (const char* key : {AuthLocalDataSource::kSessionKey, AuthLocalDataSource::kRevalidatedAtKey,
                                AuthLocalDataSource::kDeviceIdKey}) {
            store->remove(key);
        }
        service.clearScripts();
        service.clearRequests();
        baseUrl = service.baseUrl();
    }

    static std::shared_ptr<NelvoApiClient> clientFor(const QString& url) {
        HttpClientOptions options;
        options.baseUrl = QUrl(url);
        options.timeouts.connect = std::chrono::milliseconds(2000);
        options.timeouts.send = std::chrono::milliseconds(2000);
        options.timeouts.receive = std::chrono::milliseconds(2000);
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        return std::make_shared<NelvoApiClient>(HttpClient::create(options));
    }

    // Points a container at the fake service, this test's secure store and passkey prompt.
    void wireToTestDevice(ProviderContainer& c) const {
        c.overrideWithValue(nelvoApiClientProvider, clientFor(baseUrl));
        c.overrideWithValue(secureStorageProvider, store);
        c.overrideWithValue(passkeyAuthenticatorProvider, passkeys);
        c.overrideWith(authRemoteDataSourceProvider, [](Ref& ref) {
            return std::make_shared<AuthRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                          SystemClock::shared(), "TestOS 1.0");
        });
    }

    ProviderContainer& container() {
        if (!container_) {
            container_ = std::make_unique<ProviderContainer>();
            wireToTestDevice(*container_);
        }
        return *container_;
    }
    std::shared_ptr<AuthController> controller() { return container().notifier(authControllerProvider); }
    AsyncValue<std::optional<AppSession>> authState() { return container().read(authControllerProvider); }
    std::optional<AppSession> session() {
        const auto state = authState();
        return state.valueOrNull() ? *state.valueOrNull() : std::nullopt;
    }
    bool signOutFlag() { return container().read(authSignOutInProgressProvider); }

    // Waits for the controller's first build (the restore) to settle, and for the service's word
    // on a stored session after it.
    void restore() {
        runTask(container().future(authControllerProvider));
        EXPECT_TRUE(waitUntil([&] { return !controller()->isRevalidatingAtStart(); }, 15000));
    }

    // Signs the seeded owner in at the service and stores that session on this device, as an
    // earlier run of the application would have left it.
    AppSession storeSignedInSession() {
        AuthRemoteDataSource remote(clientFor(service.baseUrl()), SystemClock::shared(), "TestOS 1.0");
        AppSession signedIn =
            runTask(remote.login("owner", "acme-owner-2025", "ACME", "device-earlier", "en"));
        store->write(AuthLocalDataSource::kSessionKey, signedIn.toJson().dump());
        store->write(AuthLocalDataSource::kRevalidatedAtKey, "2025-01-01T00:00:00.000Z");
        service.clearRequests();
        return signedIn;
    }

    std::optional<std::string> stored(const char* key) { return store->read(key); }

    // Processes events until `done` holds or the time is up.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return test::waitUntil(done, timeoutMs);
    }

    static std::optional<NelvoApiException> apiError(const std::exception_ptr& error) {
        return asNelvoApiException(error);
    }

    FakeService service;
    QString baseUrl;
    std::shared_ptr<SecureKeyValueStore> store;
    std::shared_ptr<FakePasskeyAuthenticator> passkeys = std::make_shared<FakePasskeyAuthenticator>();

private:
    std::unique_ptr<ProviderContainer> container_;
};

}  // namespace nelvo::test
