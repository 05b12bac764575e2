/*
 * Builds the app's foundation services from one another. The base URL feeds the HTTP client and
 * the connectivity stream, the HTTP client feeds the REST client, and that client together with
 * the preferences store feeds the event reporter. The database and the connectivity stream need an
 * orderly end, so their providers register a dispose step.
 */
#include "core/providers/foundation_providers.h"
#include "core/providers/service_doubt_provider.h"

#include "platform/services/desktop_platform_services.h"

#include "core/logging/nelvo_logger.h"
#include "core/network/api_base_url.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/product_events/product_event_reporter.h"
#include "core/product_events/product_event_sender.h"
#include "database/core/app_database.h"
#include "platform/connectivity/connectivity_stream.h"
#include "platform/preferences_store.h"
#include "platform/secure_storage/secure_key_value_store.h"

namespace nelvo {

namespace {

// Closing is asynchronous; the task keeps the database alive until it has closed.
void closeDatabase(std::shared_ptr<AppDatabase> database) {
    // The database is a parameter and not a capture because parameters live in the coroutine's
    // frame, while captures would go with the lambda at the end of this statement. The returned
    // task is dropped, so a failure to close is logged here, where it can still be seen.
    [](std::shared_ptr<AppDatabase> db) -> QCoro::Task<void> {
        try {
            QCoro::Task<void> closing = db->close();
            co_await std::move(closing);
        } catch (const std::exception& e) {
            static const NelvoLogger logger("LocalDatabase");
            logger.error("database.close_failed", nullptr, errorText(e));
        }
    }(std::move(database));
}

}  // namespace

// No reading yet and an empty reading both count as not offline; only a reading that says so gives
// true.
bool isOfflineFrom(const AsyncValue<ConnectivityReading>& connectivity) {
    const ConnectivityReading* reading = connectivity.valueOrNull();
    return reading && !reading->empty() && isOfflineResult(*reading);
}

const Provider<QUrl> apiBaseUrlProvider{"apiBaseUrlProvider", [](Ref&) { return apiBaseUrl(); }};

const Provider<std::shared_ptr<HttpClient>> httpClientProvider{
    "httpClientProvider", [](Ref& ref) {
        HttpClientOptions options;
        options.baseUrl = ref.read(apiBaseUrlProvider);
        return HttpClient::create(std::move(options));
    }};

const Provider<std::shared_ptr<NelvoApiClient>> nelvoApiClientProvider{
    "nelvoApiClientProvider",
    [](Ref& ref) { return std::make_shared<NelvoApiClient>(ref.read(httpClientProvider)); }};

const Provider<std::shared_ptr<SecureKeyValueStore>> secureStorageProvider{
    "secureStorageProvider", [](Ref&) {
        return PlatformServices::instance().get<SecureStorageService>(SecureStorageService::kKind).store();
    }};

const Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider{
    "appDatabaseProvider", [](Ref& ref) {
        auto database = std::make_shared<AppDatabase>();
        // The callback holds its own reference, so the database is still there when disposal
        // begins and closeDatabase takes over.
        ref.onDispose([database] { closeDatabase(database); });
        return database;
    }};

const Provider<std::shared_ptr<PreferencesStore>> preferencesStoreProvider{
    "preferencesStoreProvider",
    [](Ref&) -> std::shared_ptr<PreferencesStore> { return std::make_shared<QSettingsPreferencesStore>(); }};

const Provider<std::shared_ptr<ServiceDoubt>> serviceDoubtProvider{
    "serviceDoubtProvider", [](Ref&) { return std::make_shared<ServiceDoubt>(); }};

// Readings arrive through the callback and go straight into the sink. The stream also gets the
// shared ServiceDoubt, the same object that other readers of that provider receive.
const StreamProvider<ConnectivityReading> connectivityProvider{
    "connectivityProvider", [](Ref& ref, StreamSink<ConnectivityReading> sink) {
        std::shared_ptr<ConnectivityStream> stream = connectivityChangesStream(
            ref.read(apiBaseUrlProvider), [sink](const ConnectivityReading& reading) { sink.add(reading); },
            ref.read(serviceDoubtProvider));
        // The stream polls for as long as this value lives; dropping the last reference stops it.
        ref.onDispose([stream]() mutable { stream.reset(); });
        // Started last, when the dispose callback already holds the stream; the local pointer ends
        // with this function.
        stream->start();
    }};

// Watches where the other providers read, because connectivity changes over time.
const Provider<bool> isOfflineProvider{
    "isOfflineProvider", [](Ref& ref) { return isOfflineFrom(ref.watch(connectivityProvider)); }};

// The reporter keeps its flags in the shared preferences store and posts through the shared REST
// client.
const Provider<std::shared_ptr<ProductEventReporter>> productEventReporterProvider{
    "productEventReporterProvider", [](Ref& ref) {
        return std::make_shared<ProductEventReporter>(apiProductEventSender(ref.read(nelvoApiClientProvider)),
                                                      ref.read(preferencesStoreProvider));
    }};

}  // namespace nelvo
