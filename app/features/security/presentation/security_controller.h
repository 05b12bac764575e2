#pragma once

#include "core/state/async_notifier.h"
#include "features/security/domain/security_snapshot.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The one owner of the signed-in user's app-lock state. Rebuilt whenever the signed-in session
// changes; a rebuild for the same user keeps the lock flag and interaction times of the snapshot
// it replaces, a change of user starts afresh. Signed out, it holds the default record with the
// device's real biometric capability.
class SecurityController final : public AsyncNotifier<SecuritySnapshot>,
                                 public std::enable_shared_from_this<SecurityController> {
public:
    QCoro::Task<SecuritySnapshot> build() override;

    // The held snapshot, or the default one while there is none.
    SecuritySnapshot current() const;

    // Saves the preferences whole in the signed-in user's record and publishes the snapshot with
    // them. Without a stored session it throws SecurityNoUserError and the snapshot stays.
    QCoro::Task<void> updatePreferences(SecurityPreferences preferences);

private:
    std::optional<std::string> lastUserId_{};
};

inline const AsyncNotifierProvider<SecurityController> securityControllerProvider{
    "securityControllerProvider"};

// What readers show: the held snapshot, else the default one.
inline const SecuritySnapshot& securitySnapshotOrDefault(const AsyncValue<SecuritySnapshot>& value) {
    return value.valueOrNull() ? *value.valueOrNull() : SecuritySnapshot::defaults();
}

}  // namespace nelvo
