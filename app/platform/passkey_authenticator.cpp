#include "platform/passkey_authenticator.h"

#include "platform/platform_services.h"

namespace nelvo {

namespace {

PasskeyAuthenticator* registeredAuthenticator() {
    auto* found = PlatformServices::instance().find<PasskeyAuthenticator>(PlatformServiceKind::Passkeys);
    // Never this forwarder itself.
    return dynamic_cast<RegisteredPasskeyAuthenticator*>(found) ? nullptr : found;
}

}  // namespace

bool RegisteredPasskeyAuthenticator::isAvailable() const {
    return registeredAuthenticator() != nullptr;
}

QCoro::Task<Json> RegisteredPasskeyAuthenticator::getAssertion(Json request) {
    PasskeyAuthenticator* authenticator = registeredAuthenticator();
    if (!authenticator) {
        throw PlatformServiceUnavailable(platformServiceKindName(PlatformServiceKind::Passkeys));
    }
    auto assertion = authenticator->getAssertion(std::move(request));
    co_return co_await std::move(assertion);
}

}  // namespace nelvo
