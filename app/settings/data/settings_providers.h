/*
 * Wires the settings classes together: the repository provider reads the local and the remote data
 * source providers, which in turn read the preferences store and the API client.
 */
#pragma once

#include "core/network/nelvo_api_client_provider.h"
#include "core/state/provider.h"
#include "features/auth/presentation/auth_controller.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/settings_local_data_source.h"
#include "settings/data/settings_remote_data_source.h"
#include "settings/data/settings_repository.h"

#include <memory>

namespace nelvo {

inline const Provider<std::shared_ptr<SettingsLocalDataSource>> settingsLocalDataSourceProvider{
    "settingsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<SettingsLocalDataSource>(ref.read(preferencesStoreProvider)); }};

// The session comes from the session controller at the moment of each sync.
inline const Provider<std::shared_ptr<SettingsRemoteDataSource>> settingsRemoteDataSourceProvider{
    "settingsRemoteDataSourceProvider", [](Ref& ref) {
        // The session callback is kept by the data source and runs after this factory has
        // returned, so it captures the container and not ref.
        ProviderContainer* container = &ref.container();
        return std::make_shared<SettingsRemoteDataSource>(
            ref.read(nelvoApiClientProvider), [container]() -> std::optional<AppSession> {
                // A sync may be started after the container is disposed; it then counts as signed
                // out, and the controller is not read.
                if (container->isDisposed()) {
                    return std::nullopt;
                }
                const auto state = container->read(authControllerProvider);
                // The pointer is null while the controller's state holds no value, which also
                // counts as signed out.
                const std::optional<AppSession>* session = state.valueOrNull();
                return session ? *session : std::nullopt;
            });
    }};

inline const Provider<std::shared_ptr<SettingsRepository>> settingsRepositoryProvider{
    "settingsRepositoryProvider", [](Ref& ref) {
        return std::make_shared<SettingsRepository>(ref.read(settingsLocalDataSourceProvider),
                                                    ref.read(settingsRemoteDataSourceProvider));
    }};

}  // namespace nelvo
