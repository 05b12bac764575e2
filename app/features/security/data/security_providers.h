#pragma once

#include "core/state/provider.h"
#include "features/auth/data/auth_providers.h"
#include "features/security/data/biometric_auth_service.h"
#include "features/security/data/security_local_data_source.h"
#include "features/security/data/security_repository.h"
#include "platform/secure_storage_provider.h"

#include <memory>

namespace nelvo {

// The lock records of this device's users, in the shared secure store.
inline const Provider<std::shared_ptr<SecurityLocalDataSource>> securityLocalDataSourceProvider{
    "securityLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<SecurityLocalDataSource>(ref.read(secureStorageProvider)); }};

inline const Provider<std::shared_ptr<BiometricAuthService>> biometricAuthServiceProvider{
    "biometricAuthServiceProvider", [](Ref&) { return makePlatformBiometricAuthService(); }};

inline const Provider<std::shared_ptr<SecurityRepository>> securityRepositoryProvider{
    "securityRepositoryProvider", [](Ref& ref) {
        return std::make_shared<SecurityRepository>(
            ref.read(authLocalDataSourceProvider), ref.read(authRemoteDataSourceProvider),
            ref.read(securityLocalDataSourceProvider), ref.read(biometricAuthServiceProvider));
    }};

}  // namespace nelvo
