#include "features/security/presentation/security_controller.h"

#include "core/state/state.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/security/data/security_providers.h"

namespace nelvo {

QCoro::Task<SecuritySnapshot> SecurityController::build() {
    const AsyncValue<std::optional<AppSession>> auth = ref().watch(authControllerProvider);
    std::optional<std::string> userId;
    if (const auto* session = auth.valueOrNull(); session && *session) {
        userId = (*session)->user.id;
    }
    std::optional<SecuritySnapshot> previous;
    if (userId == lastUserId_) {
        try {
            if (const SecuritySnapshot* held = state().valueOrNull()) {
                previous = *held;
            }
        } catch (const std::logic_error&) {
            // The first build has no state to carry over.
        }
    }
    lastUserId_ = userId;
    auto repository = ref().read(securityRepositoryProvider);
    auto loading = repository->load(std::move(previous));
    co_return co_await std::move(loading);
}

SecuritySnapshot SecurityController::current() const {
    try {
        return securitySnapshotOrDefault(state());
    } catch (const std::logic_error&) {
        return SecuritySnapshot::defaults();
    }
}

QCoro::Task<void> SecurityController::updatePreferences(SecurityPreferences preferences) {
    auto self = shared_from_this();
    auto repository = ref().read(securityRepositoryProvider);
    auto saving = repository->updatePreferences(std::move(preferences));
    const SecurityLocalState saved = co_await std::move(saving);
    if (!isMounted()) {
        co_return;
    }
    const AsyncValue<SecuritySnapshot>& held = state();
    if (!held.isData()) {
        // A load still running may have read the record before this write, and publishing over it
        // would drop its lists and capability: load again, which reads the saved record.
        ref().invalidateSelf();
        co_return;
    }
    // The idle watch starts with the first passcode; without one there is nothing to restart.
    setState(AsyncValue<SecuritySnapshot>::data(held.requireValue().copyWith({.localState = saved})));
}

}  // namespace nelvo
