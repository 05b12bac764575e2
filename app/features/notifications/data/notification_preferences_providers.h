/*
 * Wires the notification preferences together: the device source gets the preferences store, the
 * service source gets the API client, and the repository gets both sources.
 */
#pragma once

#include "core/network/nelvo_api_client_provider.h"
#include "core/state/provider.h"
#include "features/notifications/data/notification_preferences_local_data_source.h"
#include "features/notifications/data/notification_preferences_remote_data_source.h"
#include "features/notifications/data/notification_preferences_repository.h"
#include "platform/preferences_store_provider.h"

#include <memory>

namespace nelvo {

// Being inline, the variable is one object shared by every source file that includes this header,
// so all of them name the same provider.
inline const Provider<std::shared_ptr<NotificationPreferencesLocalDataSource>>
    notificationPreferencesLocalDataSourceProvider{
        "notificationPreferencesLocalDataSourceProvider", [](Ref& ref) {
            return std::make_shared<NotificationPreferencesLocalDataSource>(
                ref.read(preferencesStoreProvider));
        }};

inline const Provider<std::shared_ptr<NotificationPreferencesRemoteDataSource>>
    notificationPreferencesRemoteDataSourceProvider{
        "notificationPreferencesRemoteDataSourceProvider", [](Ref& ref) {
            return std::make_shared<NotificationPreferencesRemoteDataSource>(
                ref.read(nelvoApiClientProvider));
        }};

// Must stay below the two source providers, because its lambda names them. The repository creates
// its own uploader from the service source, so no provider is needed for that.
inline const Provider<std::shared_ptr<NotificationPreferencesRepository>>
    notificationPreferencesRepositoryProvider{
        "notificationPreferencesRepositoryProvider", [](Ref& ref) {
            return std::make_shared<NotificationPreferencesRepository>(
                ref.read(notificationPreferencesLocalDataSourceProvider),
                ref.read(notificationPreferencesRemoteDataSourceProvider));
        }};

}  // namespace nelvo
