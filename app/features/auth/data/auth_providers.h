/*
 * Wires the auth data layer together: reading the repository provider reads the device's session
 * store, the remote data source and the passkey authenticator through the same Ref. The variables
 * are inline, so every translation unit that includes them refers to the same provider objects.
 */
#pragma once

#include "core/network/nelvo_api_client_provider.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/auth_repository.h"
#include "platform/passkey_authenticator.h"
#include "platform/secure_storage_provider.h"

#include <memory>

namespace nelvo {

// The session store of this device, over the secure store.
inline const Provider<std::shared_ptr<AuthLocalDataSource>> authLocalDataSourceProvider{
    "authLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<AuthLocalDataSource>(ref.read(secureStorageProvider)); }};

// Only the client is passed, so the data source runs on SystemClock::shared() and takes the
// platform's own version text for the device object.
inline const Provider<std::shared_ptr<AuthRemoteDataSource>> authRemoteDataSourceProvider{
    "authRemoteDataSourceProvider",
    [](Ref& ref) { return std::make_shared<AuthRemoteDataSource>(ref.read(nelvoApiClientProvider)); }};

inline const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider{
    "authRepositoryProvider", [](Ref& ref) {
        return std::make_shared<AuthRepository>(ref.read(authLocalDataSourceProvider),
                                                ref.read(authRemoteDataSourceProvider),
                                                ref.read(passkeyAuthenticatorProvider));
    }};

}  // namespace nelvo
