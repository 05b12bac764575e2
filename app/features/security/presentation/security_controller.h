#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/state/async_notifier.h"
#include "features/security/domain/security_passcode_rules.h"
#include "features/security/domain/security_snapshot.h"
#include "platform/connectivity/periodic_ticker.h"

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class SecurityRepository;

// A signed-in user's lock record that could not be read: the app stays locked and offers only the
// reset (sign out and start the lock afresh).
class SecurityRecordUnreadable : public std::runtime_error {
public:
    explicit SecurityRecordUnreadable(const std::string& reason)
        : std::runtime_error("The lock record on this device cannot be read: " + reason) {}
};

// The one owner of the signed-in user's app-lock state. Rebuilt whenever the signed-in session
// changes; a rebuild for the same user keeps the lock flag and interaction times of the snapshot
// it replaces, a change of user starts afresh. A build publishes what this device alone knows, the
// lock decided, before it asks the service for the account's lists, which follow in a second
// publication. Signed out, it holds the default record with the device's real capability.
//
// It locks at start (and after a session change) when the user has a passcode and wants unlock on
// launch, after the idle minutes (tested every kIdleTick; the idle time runs from the last pointer
// press, else the last unlock), and when the application is paused or detached. Losing the focus
// never locks on a desktop.
class SecurityController final : public AsyncNotifier<SecuritySnapshot>,
                                 public std::enable_shared_from_this<SecurityController> {
public:
    static constexpr std::chrono::seconds kIdleTick{20};

    ~SecurityController() override;

    QCoro::Task<SecuritySnapshot> build() override;

    // The held snapshot, or the default one while there is none.
    SecuritySnapshot current() const;

    void lockNow();
    // A pointer press inside the shell; nothing while locked.
    void markInteraction();
    void handleLifecycleState(AppLifecycleState state);
    QCoro::Task<bool> unlockWithPasscode(std::string passcode);
    QCoro::Task<bool> unlockWithBiometrics();

    // Re-verification before a sensitive action; a wrong entry counts towards the lockout and a
    // lockout locks the application.
    QCoro::Task<bool> verifySensitivePasscode(std::string passcode);
    QCoro::Task<bool> confirmSensitiveBiometric(std::string reason);

    // Local record operations: failures of the repository (no user, an unreadable record, a store
    // failure, a passcode that exists or does not fit its kind) pass to the caller and leave the
    // state as it was.
    QCoro::Task<void> createPasscode(std::string passcode, SecurityPasscodeType type);
    QCoro::Task<bool> changePasscode(std::string current, std::string next, SecurityPasscodeType type);
    QCoro::Task<bool> removePasscode(std::string current);
    // The lock screen's reset, before signing out: no passcode asked for.
    QCoro::Task<void> clearLocalSecurityRecovery();
    QCoro::Task<void> setBiometricsEnabled(bool enabled);
    QCoro::Task<void> updatePreferences(SecurityPreferences preferences);
    QCoro::Task<void> changePreferences(SecurityPreferences::Changes changes);
    QCoro::Task<void> setReminderDismissed(bool dismissed);
    QCoro::Task<void> markReminderShown();
    QCoro::Task<void> setPasskeysEnabled(bool enabled);
    QCoro::Task<void> renameDevice(std::string deviceUuid, std::string alias);
    QCoro::Task<void> setDeviceTrusted(std::string deviceUuid, bool trusted);

    // Service actions never throw: a failure becomes the error state (the last snapshot kept).
    QCoro::Task<void> registerPasskey(std::string name);
    QCoro::Task<void> removePasskey(std::string passkeyId);
    QCoro::Task<void> revokeDevice(std::string deviceId);
    QCoro::Task<void> revokeSession(std::string sessionId);
    QCoro::Task<void> revokeOtherSessions();

private:
    enum class CarryFrom { start, end };
    using Action = std::function<QCoro::Task<SecuritySnapshot>(SecurityRepository&)>;

    std::shared_ptr<SecurityRepository> repository() const;
    DateTime now() const;
    // Publishes `base` with the account lists as they stand now, changed by `changes`. While a first
    // build (or one for another user) still runs, that build is started again instead, so that it
    // reads what was just written.
    bool publish(const SecuritySnapshot& base, const SecuritySnapshot::Changes& changes);
    void publishLocal(SecurityLocalState state, SecuritySnapshot::Changes changes = {},
                      bool restartWatch = false);
    void unlockSucceeded(const SecuritySnapshot& started, const SecurityLocalState& state);
    QCoro::Task<void> refreshAccount(std::uint64_t generation, SecuritySnapshot local);
    QCoro::Task<void> runServiceAction(Action action, CarryFrom carry);
    void restartInactivityWatch(const SecuritySnapshot& snapshot);
    void stopInactivityWatch();
    void idleTick();

    std::optional<std::string> lastUserId_{};
    std::optional<std::string> publishedUserId_{};
    bool published_ = false;
    std::uint64_t buildGeneration_ = 0;
    std::unique_ptr<PeriodicTicker> ticker_;
};

inline const AsyncNotifierProvider<SecurityController> securityControllerProvider{
    "securityControllerProvider"};

// What readers show: the held snapshot, else the default one.
inline const SecuritySnapshot& securitySnapshotOrDefault(const AsyncValue<SecuritySnapshot>& value) {
    return value.valueOrNull() ? *value.valueOrNull() : SecuritySnapshot::defaults();
}

// Whether the window must be covered for the signed-in user: while the snapshot has no value yet
// or still is another user's (or nobody's, just after a sign-in), while the lock record cannot be
// read, and while the snapshot says locked. Failing closed: a lock that cannot be decided is on.
bool securityCoverDue(const AsyncValue<SecuritySnapshot>& value,
                      const std::optional<std::string>& signedInUserId);

}  // namespace nelvo
