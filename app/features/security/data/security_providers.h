#pragma once

#include "core/state/provider.h"
#include "core/time/clock.h"
#include "features/auth/auth.h"
#include "features/security/data/biometric_auth_service.h"
#include "features/security/data/security_local_data_source.h"
#include "features/security/data/security_repository.h"
#include "features/security/domain/security_passcode_hasher.h"
#include "platform/connectivity/periodic_ticker.h"
#include "platform/passkey_authenticator.h"
#include "platform/secure_storage_provider.h"

#include <functional>
#include <memory>

namespace nelvo {

// The time the app lock stamps and compares (unlocks, lockouts, idle time); tests fix it.
inline const Provider<const Clock*> securityClockProvider{
    "securityClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

// The idle watch's timer; tests tick it by hand.
using SecurityTickerFactory = std::function<std::unique_ptr<PeriodicTicker>()>;
inline const Provider<SecurityTickerFactory> securityTickerFactoryProvider{
    "securityTickerFactoryProvider",
    [](Ref&) -> SecurityTickerFactory { return [] { return std::make_unique<QTimerTicker>(); }; }};

// The passcode derivation; tests use fewer rounds.
inline const Provider<SecurityPasscodeHasher> securityPasscodeHasherProvider{
    "securityPasscodeHasherProvider", [](Ref&) { return SecurityPasscodeHasher(); }};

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
            ref.read(securityLocalDataSourceProvider), ref.read(biometricAuthServiceProvider),
            ref.read(passkeyAuthenticatorProvider), ref.read(securityPasscodeHasherProvider),
            *ref.read(securityClockProvider));
    }};

}  // namespace nelvo
