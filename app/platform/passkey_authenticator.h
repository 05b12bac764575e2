#pragma once

#include "core/json/json.h"
#include "core/state/provider.h"
#include "platform/platform_service.h"

#include <QCoroTask>

#include <memory>

namespace nelvo {

// The operating system's passkey prompt (WebAuthn). The platform layer registers its
// implementation as the "passkeys" service.
class PasskeyAuthenticator : public PlatformService {
public:
    PlatformServiceKind kind() const override { return PlatformServiceKind::Passkeys; }
    // Given a WebAuthn authentication request in its JSON form, the assertion in its JSON form.
    // Fails with PasskeyCancelled (platform/passkey_cancelled.h) when the user dismisses the prompt,
    // with the authenticator's own error otherwise.
    virtual QCoro::Task<Json> getAssertion(Json request) = 0;
    // Given WebAuthn public-key creation options in their JSON form, the registration response in
    // its JSON form; fails as getAssertion does.
    virtual QCoro::Task<Json> createCredential(Json options) = 0;
};

// Forwards to the registered "passkeys" service, or fails with PlatformServiceUnavailable when this
// platform has none.
class RegisteredPasskeyAuthenticator final : public PasskeyAuthenticator {
public:
    bool isAvailable() const override;
    QCoro::Task<Json> getAssertion(Json request) override;
    QCoro::Task<Json> createCredential(Json options) override;
};

// What sign-in uses to reach the passkey prompt. Tests override it with a fake.
inline const Provider<std::shared_ptr<PasskeyAuthenticator>> passkeyAuthenticatorProvider{
    "passkeyAuthenticatorProvider", [](Ref&) -> std::shared_ptr<PasskeyAuthenticator> {
        return std::make_shared<RegisteredPasskeyAuthenticator>();
    }};

}  // namespace nelvo
