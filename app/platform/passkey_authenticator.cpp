/*
 * Forwards passkey calls to whichever authenticator is registered with PlatformServices. The
 * service is looked up anew on each call, so one registered later is still found.
 */
#include "platform/passkey_authenticator.h"

#include "platform/platform_services.h"

namespace nelvo {

namespace {

// Returns null when the registered service is a forwarder, because forwarding to it would look it
// up again and recurse without end.
PasskeyAuthenticator* registeredAuthenticator() {
    auto* found = PlatformServices::instance().find<PasskeyAuthenticator>(PlatformServiceKind::Passkeys);
    // Never this forwarder itself.
    return dynamic_cast<RegisteredPasskeyAuthenticator*>(found) ? nullptr : found;
}

PasskeyAuthenticator& requireAuthenticator() {
    PasskeyAuthenticator* authenticator = registeredAuthenticator();
    if (!authenticator) {
        throw PlatformServiceUnavailable(platformServiceKindName(PlatformServiceKind::Passkeys));
    }
    return *authenticator;
}

}  // namespace

bool RegisteredPasskeyAuthenticator::isAvailable() const {
    return registeredAuthenticator() != nullptr;
}

QCoro::Task<Json> RegisteredPasskeyAuthenticator::getAssertion(Json request) {
    // A missing service throws inside the coroutine, so the caller sees PlatformServiceUnavailable
    // when it awaits the task.
    auto assertion = requireAuthenticator().getAssertion(std::move(request));
    co_return co_await std::move(assertion);
}

QCoro::Task<Json> RegisteredPasskeyAuthenticator::createCredential(Json options) {
    auto creating = requireAuthenticator().createCredential(std::move(options));
    co_return co_await std::move(creating);
}

}  // namespace nelvo
