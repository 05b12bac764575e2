#pragma once

#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "platform/connectivity/connectivity_reading.h"

#include <QUrl>

#include <memory>

namespace nelvo {

class AppDatabase;
class HttpClient;
class NelvoApiClient;
class PreferencesStore;
class ProductEventReporter;
class SecureKeyValueStore;

// The long-lived objects every feature shares. Each is built on its first read, once per
// container, and lives until the container is disposed (a reset of the locked database disposes
// the whole container, so all of them are made anew).

// The service's base URL (NELVO_API_BASE_URL at start, else the build setting), normalised.
extern const Provider<QUrl> apiBaseUrlProvider;
// The HTTP client under the REST client: 60 s time-outs, JSON defaults, retry and logging steps.
extern const Provider<std::shared_ptr<HttpClient>> httpClientProvider;
// The one REST client ("X-Locale" "en" and no device id until the root application sets them).
extern const Provider<std::shared_ptr<NelvoApiClient>> nelvoApiClientProvider;
// The secure key-value store of the current user.
extern const Provider<std::shared_ptr<SecureKeyValueStore>> secureStorageProvider;
// The local database; closed when the container is disposed.
extern const Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider;
// The device's preferences (QSettings).
extern const Provider<std::shared_ptr<PreferencesStore>> preferencesStoreProvider;
// The latest connectivity reading of this container's own stream.
extern const StreamProvider<ConnectivityReading> connectivityProvider;
// Offline exactly when there is a reading, it is not empty, and all of it is "none".
extern const Provider<bool> isOfflineProvider;
// Product milestones ("first_receipt"), posted to "analytics/events".
extern const Provider<std::shared_ptr<ProductEventReporter>> productEventReporterProvider;

// The offline rule of isOfflineProvider, on the connectivity provider's value.
bool isOfflineFrom(const AsyncValue<ConnectivityReading>& connectivity);

}  // namespace nelvo
