/*
 * Holds the signed-in user's security snapshot and carries out locking, unlocking and changes to
 * the security settings. A build loads the local record first and returns it, while account data
 * is fetched in the background and merged in later. Most actions wait for the repository and then
 * publish its new local state; actions on passkeys, devices and sessions replace the snapshot
 * through runServiceAction. Work that finishes late is checked against the mounted state, the
 * build generation and the published user before it may change anything. A ticker watches for
 * inactivity and has to be restarted when the passcode or the auto-lock setting changes.
 */
#include "features/security/presentation/security_controller.h"

#include "core/errors/holds_exception.h"
#include "core/json/json_decode_error.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "features/auth/auth.h"
#include "features/security/data/security_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include <utility>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    // Created on first use and then shared by all later calls.
    static const NelvoLogger instance("SecurityController");
    return instance;
}

// Turns a refused verification into the error the lock screen can show. Callers use it only when
// the outcome was not a success.
SecurityUnlockError errorForVerification(const SecurityVerificationOutcome& outcome) {
    switch (outcome.reason) {
        case SecurityVerificationReason::invalid: {
            const SecurityPasscodeConfig& p = outcome.state.passcode;
            // With 5 attempts allowed and 3 failed, 2 remain and the last field is false. With 5
            // failed, 0 remain and it is true, so the attempt that uses up the limit is already
            // marked here, before a later one comes back as lockedOut.
            const int remaining = p.maxAttempts - p.failedAttempts;
            return {SecurityUnlockErrorCode::passcodeInvalid, remaining, remaining < 1};
        }
        case SecurityVerificationReason::lockedOut:
            return {SecurityUnlockErrorCode::passcodeLockedOut, std::nullopt, true};
        case SecurityVerificationReason::notConfigured:
            return {SecurityUnlockErrorCode::passcodeNotConfigured, std::nullopt, false};
        case SecurityVerificationReason::success:
            // A success has no error of its own; it falls to the general answer below, which gives
            // no number of attempts.
            break;
    }
    return {SecurityUnlockErrorCode::passcodeInvalid, std::nullopt, false};
}

SecurityUnlockError plainError(SecurityUnlockErrorCode code) {
    return {code, std::nullopt, false};
}

}  // namespace

// Decides whether the app must be covered, and covers in case of doubt. Signed out there is
// nothing to cover. Signed in, the cover stays until a readable snapshot of that same user says it
// is not locked.
bool securityCoverDue(const AsyncValue<SecuritySnapshot>& value,
                      const std::optional<std::string>& signedInUserId) {
    if (!signedInUserId) {
        return false;
    }
    // The error is looked at even when there is a value, because a state can hold both:
    // runServiceAction stores a failure together with the current snapshot. Such a failure does
    // not cover the app by itself, but an unreadable record does.
    if (!value.hasValue() || holdsException<SecurityRecordUnreadable>(value.error())) {
        return true;
    }
    const SecuritySnapshot& held = *value.valueOrNull();
    // After a change of user the old snapshot may still be held. Its user differs from the
    // signed-in one, so it counts as covered even if it was unlocked.
    return held.userId != signedInUserId || held.isLocked;
}

SecurityController::~SecurityController() = default;

std::shared_ptr<SecurityRepository> SecurityController::repository() const {
    return ref().read(securityRepositoryProvider);
}

DateTime SecurityController::now() const {
    return DateTime::now(*ref().read(securityClockProvider));
}

QCoro::Task<SecuritySnapshot> SecurityController::build() {
    // Watched, not just read, so a change of the session runs this build again. While the session
    // is loading or absent the user id stays empty.
    const AsyncValue<std::optional<AppSession>> auth = ref().watch(authControllerProvider);
    std::optional<std::string> userId;
    if (const auto* session = auth.valueOrNull(); session && *session) {
        userId = (*session)->user.id;
    }
    std::optional<SecuritySnapshot> previous;
    // The held snapshot is passed on only when the same user's earlier build was published.
    // Otherwise the lock state of one user would reach the next one.
    if (userId == lastUserId_ && published_) {
        try {
            if (const SecuritySnapshot* held = state().valueOrNull()) {
                previous = *held;
            }
        } catch (const std::logic_error&) {
            // The first build has no state to carry over.
        }
    }
    // Set after the comparison above and before the first wait. From here until the build ends,
    // lastUserId_ can differ from publishedUserId_, and publish relies on that difference.
    lastUserId_ = userId;
    // Numbers this build. A build or refresh still waiting with an older number finds out that it
    // has been overtaken and leaves the shared fields alone.
    const std::uint64_t generation = ++buildGeneration_;
    ref().onDispose([this] { stopInactivityWatch(); });
    // Keeps the controller alive across the waits below, since the coroutine itself holds only a
    // plain this. The other coroutines here that touch members after a wait do the same.
    auto self = shared_from_this();
    auto repo = repository();
    SecuritySnapshot local;
    try {
        auto loading = repo->loadLocal(std::move(previous));
        local = co_await std::move(loading);
    } catch (const JsonDecodeError& e) {
        // Logs the path of the field that failed, not the content of the record.
        logger().error("security.record_unreadable", Json{{"field", e.path()}});
        // The decoding failure becomes the one exception type that securityCoverDue looks for, so
        // a damaged record keeps the cover up instead of opening the app.
        throw SecurityRecordUnreadable(e.what());
    }
    // An overtaken build still returns its snapshot, but it does not mark itself as published and
    // does not touch the watch.
    if (isMounted() && generation == buildGeneration_) {
        publishedUserId_ = userId;
        published_ = true;
        restartInactivityWatch(local);
        if (userId) {
            // Started but not awaited, so the local record is available without waiting for the
            // network. The task handle is dropped and the coroutine runs on by itself.
            auto refreshing = refreshAccount(generation, local);
            (void)refreshing;
        }
    }
    co_return local;
}

// Fetches the account data and merges it into whatever snapshot is held by then. Both arguments
// are taken by value because this outlives the build that started it.
QCoro::Task<void> SecurityController::refreshAccount(std::uint64_t generation, SecuritySnapshot local) {
    auto self = shared_from_this();
    SecuritySnapshot loaded;
    try {
        auto repo = repository();
        auto loading = repo->loadRemote(local);
        loaded = co_await std::move(loading);
    } catch (const std::exception& e) {
        // The remote reads are guarded; this is the stored session failing to read. The local
        // snapshot stands.
        logger().warning("security.account_refresh_failed", nullptr, e.what());
        co_return;
    }
    // If the provider went away or a newer build began during the fetch, the result may belong to
    // another user and is dropped.
    if (!isMounted() || generation != buildGeneration_) {
        co_return;
    }
    const AsyncValue<SecuritySnapshot>& held = state();
    // The user may have locked, unlocked or changed a setting during the fetch. So the held
    // snapshot is the base and only the account part of the loaded one is taken; the snapshot from
    // the start serves only when no data is held.
    const SecuritySnapshot& base = held.isData() && held.valueOrNull() ? *held.valueOrNull() : local;
    setState(AsyncValue<SecuritySnapshot>::data(base.withAccountOf(loaded)));
}

// The held snapshot, or the defaults while there is none. Reading the state before it exists
// throws logic_error, which is caught so that callers can ask at any time.
SecuritySnapshot SecurityController::current() const {
    try {
        return securitySnapshotOrDefault(state());
    } catch (const std::logic_error&) {
        return SecuritySnapshot::defaults();
    }
}

// Puts a changed snapshot into the state. The layers are base, then the account data held now,
// then the changes, so a refresh that ended during an action is kept while the changes win.
// Returns false when nothing was set, and callers then leave the watch alone.
bool SecurityController::publish(const SecuritySnapshot& base, const SecuritySnapshot::Changes& changes) {
    if (!isMounted()) {
        return false;
    }
    bool settled = false;
    try {
        const AsyncValue<SecuritySnapshot>& held = state();
        // A rebuild for the same user may be overtaken; a first build or one for another user
        // must not be, or its record and lists would be lost.
        settled = held.hasValue() && published_ && publishedUserId_ == lastUserId_;
    } catch (const std::logic_error&) {
    }
    if (!settled) {
        // The change is not merged here. A new build loads the record again, and with it what the
        // repository has already stored.
        ref().invalidateSelf();
        return false;
    }
    setState(AsyncValue<SecuritySnapshot>::data(base.withAccountOf(current()).copyWith(changes)));
    return true;
}

// Publishes a new stored state on top of the snapshot held now, not the one from when the action
// began.
void SecurityController::publishLocal(SecurityLocalState state, SecuritySnapshot::Changes changes,
                                      bool restartWatch) {
    changes.localState = std::move(state);
    // The watch is restarted only after a successful publish, and from the snapshot just set, so
    // it sees the new passcode and preferences. When publish asks for a new build instead, that
    // build starts the watch.
    if (publish(current(), changes) && restartWatch) {
        restartInactivityWatch(current());
    }
}

// Locks the held snapshot.
void SecurityController::lockNow() {
    if (!isMounted()) {
        return;
    }
    try {
        const AsyncValue<SecuritySnapshot>& held = state();
        // Without a passcode nothing is locked, since the user would have no passcode to open it
        // with.
        if (!held.valueOrNull() || !held.valueOrNull()->hasPasscode()) {
            return;
        }
        // Starts the lock screen afresh: no unlock in progress, no old error, and the automatic
        // biometric attempt available again.
        setState(AsyncValue<SecuritySnapshot>::data(
            held.valueOrNull()->copyWith({.isLocked = true,
                                          .isUnlocking = false,
                                          .hasTriedAutomaticBiometric = false,
                                          .clearUnlockError = true})));
    } catch (const std::logic_error&) {
    }
}

void SecurityController::markInteraction() {
    if (!isMounted()) {
        return;
    }
    try {
        const AsyncValue<SecuritySnapshot>& held = state();
        // Input while locked is ignored, so a press on the lock screen does not count as use of
        // the app.
        if (!held.valueOrNull() || held.valueOrNull()->isLocked) {
            return;
        }
        // Moves the start of the idle time to now, which is what idleTick measures from, and
        // removes an old unlock error.
        setState(AsyncValue<SecuritySnapshot>::data(
            held.valueOrNull()->copyWith({.lastInteractionAt = now(), .clearUnlockError = true})));
    } catch (const std::logic_error&) {
    }
}

void SecurityController::handleLifecycleState(AppLifecycleState lifecycle) {
    // Desktops only: losing the focus (inactive) or being hidden never locks.
    if (lifecycle != AppLifecycleState::paused && lifecycle != AppLifecycleState::detached) {
        return;
    }
    const SecuritySnapshot held = current();
    // Both are required: a passcode, and the setting to ask for it on opening. With the setting
    // off, only inactivity or a failed check can lock.
    if (held.hasPasscode() && held.preferences().requireUnlockOnLaunch) {
        lockNow();
    }
}

// The shared end of both ways to unlock. The caller passes the snapshot from before the wait and
// the state the repository stored.
void SecurityController::unlockSucceeded(const SecuritySnapshot& started, const SecurityLocalState& state) {
    const DateTime at = now();
    // The time recorded with the unlock is preferred; the clock reading fills in when the record
    // has none. The interaction time is set as well, so the idle time starts again from zero.
    if (publish(started, {.localState = state,
                          .isLocked = false,
                          .isUnlocking = false,
                          .hasTriedAutomaticBiometric = true,
                          .lastInteractionAt = at,
                          .lastUnlockedAt = state.lastSuccessfulUnlockAt.value_or(at),
                          .clearUnlockError = true})) {
        restartInactivityWatch(current());
    }
}

// Checks the passcode and publishes the result. Returns true only when the repository accepted it.
QCoro::Task<bool> SecurityController::unlockWithPasscode(std::string passcode) {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    // Published before the wait, so the screen can show that a check is running.
    publish(started, {.isUnlocking = true, .clearUnlockError = true});
    auto repo = repository();
    SecurityVerificationOutcome outcome;
    try {
        auto verifying = repo->verifyPasscode(std::move(passcode));
        outcome = co_await std::move(verifying);
    } catch (...) {
        // If the check itself fails, the running flag is taken back, or the screen would stay in
        // the middle of an unlock. The exception then goes on to the caller.
        if (isMounted()) {
            publish(started, {.isUnlocking = false});
        }
        throw;
    }
    if (!isMounted()) {
        co_return outcome.success;
    }
    if (outcome.success) {
        unlockSucceeded(started, outcome.state);
        co_return true;
    }
    // The stored state goes out with the error, so the number of failed attempts on screen matches
    // the record.
    publish(started, {.localState = outcome.state,
                      .isLocked = true,
                      .isUnlocking = false,
                      .unlockError = errorForVerification(outcome)});
    co_return false;
}

// Asks the system for a biometric check, records the unlock, then opens the app.
QCoro::Task<bool> SecurityController::unlockWithBiometrics() {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    if (!started.hasBiometricsEnabled()) {
        publish(started, {.unlockError = plainError(SecurityUnlockErrorCode::biometricNotEnabled)});
        co_return false;
    }
    publish(started, {.isUnlocking = true, .clearUnlockError = true});
    auto repo = repository();
    const std::string reason = platformAppLocalizations()->securityUnlockBiometricReason().toStdString();
    auto asking = repo->authenticateWithBiometrics(reason);
    const bool authenticated = co_await std::move(asking);
    // If the provider went away during the prompt, the answer is false whatever the user did, and
    // no unlock is recorded.
    if (!isMounted()) {
        co_return false;
    }
    if (!authenticated) {
        // A cancelled or failed prompt leaves the app locked and marks the automatic attempt as
        // used, so the passcode remains as the other way in.
        publish(started, {.isLocked = true,
                          .isUnlocking = false,
                          .hasTriedAutomaticBiometric = true,
                          .unlockError = plainError(SecurityUnlockErrorCode::biometricIncomplete)});
        co_return false;
    }
    // Recorded only after a confirmed check. The state that comes back carries the time of the
    // unlock.
    auto recording = repo->recordSuccessfulUnlock();
    const SecurityLocalState state = co_await std::move(recording);
    if (isMounted()) {
        unlockSucceeded(started, state);
    }
    co_return true;
}

// Checks the passcode for a sensitive action while the app is already open. Unlike
// unlockWithPasscode it sets no running flag and does not lift a lock on success.
QCoro::Task<bool> SecurityController::verifySensitivePasscode(std::string passcode) {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    auto repo = repository();
    auto verifying = repo->verifyPasscode(std::move(passcode));
    const SecurityVerificationOutcome outcome = co_await std::move(verifying);
    if (!isMounted()) {
        co_return outcome.success;
    }
    if (outcome.success) {
        const DateTime at = now();
        publish(started, {.localState = outcome.state,
                          .lastInteractionAt = at,
                          .lastUnlockedAt = outcome.state.lastSuccessfulUnlockAt.value_or(at),
                          .clearUnlockError = true});
        co_return true;
    }
    SecuritySnapshot::Changes changes{.localState = outcome.state,
                                      .unlockError = errorForVerification(outcome)};
    // A wrong passcode leaves the app open with an error, but reaching the lockout locks the whole
    // app.
    if (outcome.reason == SecurityVerificationReason::lockedOut) {
        changes.isLocked = true;
    }
    publish(started, changes);
    co_return false;
}

// The biometric counterpart for a sensitive action. A failed prompt sets an error but does not
// lock, unlike unlockWithBiometrics, and with biometrics off it returns false without an error.
QCoro::Task<bool> SecurityController::confirmSensitiveBiometric(std::string reason) {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    if (!started.hasBiometricsEnabled()) {
        co_return false;
    }
    auto repo = repository();
    auto asking = repo->authenticateWithBiometrics(std::move(reason));
    const bool authenticated = co_await std::move(asking);
    if (!isMounted()) {
        co_return false;
    }
    if (!authenticated) {
        publish(started, {.unlockError = plainError(SecurityUnlockErrorCode::biometricIncomplete)});
        co_return false;
    }
    auto recording = repo->recordSuccessfulUnlock();
    const SecurityLocalState state = co_await std::move(recording);
    if (isMounted()) {
        const DateTime at = now();
        publish(started, {.localState = state,
                          .lastInteractionAt = at,
                          .lastUnlockedAt = state.lastSuccessfulUnlockAt.value_or(at),
                          .clearUnlockError = true});
    }
    co_return true;
}

QCoro::Task<void> SecurityController::createPasscode(std::string passcode, SecurityPasscodeType type) {
    auto self = shared_from_this();
    auto repo = repository();
    auto creating = repo->createPasscode(std::move(passcode), type);
    const SecurityLocalState state = co_await std::move(creating);
    const DateTime at = now();
    // The user has just chosen the passcode, so the app stays open. The watch has to be restarted
    // because it does not run without a passcode.
    publishLocal(state,
                 {.isLocked = false,
                  .lastInteractionAt = at,
                  .lastUnlockedAt = state.lastSuccessfulUnlockAt.value_or(at),
                  .clearUnlockError = true},
                 true);
}

QCoro::Task<bool> SecurityController::changePasscode(std::string currentPasscode, std::string next,
                                                     SecurityPasscodeType type) {
    auto self = shared_from_this();
    auto repo = repository();
    auto changing = repo->changePasscode(std::move(currentPasscode), std::move(next), type);
    const SecurityVerificationOutcome outcome = co_await std::move(changing);
    if (!outcome.success) {
        // A refused change still publishes the returned state, so the failed attempt shows. The
        // passcode and preferences are not changed, so the watch runs on.
        publishLocal(outcome.state, {.unlockError = errorForVerification(outcome)});
        co_return false;
    }
    const DateTime at = now();
    publishLocal(outcome.state,
                 {.isLocked = false,
                  .lastInteractionAt = at,
                  .lastUnlockedAt = outcome.state.lastSuccessfulUnlockAt.value_or(at),
                  .clearUnlockError = true},
                 true);
    co_return true;
}

QCoro::Task<bool> SecurityController::removePasscode(std::string currentPasscode) {
    auto self = shared_from_this();
    auto repo = repository();
    auto removing = repo->removePasscode(std::move(currentPasscode));
    const SecurityVerificationOutcome outcome = co_await std::move(removing);
    if (!outcome.success) {
        publishLocal(outcome.state, {.unlockError = errorForVerification(outcome)});
        co_return false;
    }
    // Restarting the watch here in fact ends it, since it does not start again once the state
    // holds no passcode.
    publishLocal(outcome.state,
                 {.isLocked = false,
                  .hasTriedAutomaticBiometric = false,
                  .lastInteractionAt = now(),
                  .clearUnlockError = true},
                 true);
    co_return true;
}

QCoro::Task<void> SecurityController::clearLocalSecurityRecovery() {
    auto self = shared_from_this();
    auto repo = repository();
    auto clearing = repo->resetLocalSecurity();
    const SecurityLocalState state = co_await std::move(clearing);
    // Opens the app and evaluates the watch against the reset state, so a ticker from the old
    // passcode does not run on.
    publishLocal(state, {.isLocked = false, .hasTriedAutomaticBiometric = false, .clearUnlockError = true},
                 true);
}

QCoro::Task<void> SecurityController::setBiometricsEnabled(bool enabled) {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    // Only turning on is tested. Turning off goes through even when the device no longer offers
    // biometrics.
    if (enabled && !started.shouldRecommendBiometrics()) {
        publish(started, {.unlockError = plainError(SecurityUnlockErrorCode::biometricUnavailable)});
        co_return;
    }
    auto repo = repository();
    auto saving = repo->setBiometricEnabled(enabled);
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state, {.clearUnlockError = true});
}

QCoro::Task<void> SecurityController::updatePreferences(SecurityPreferences preferences) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->updatePreferences(std::move(preferences));
    const SecurityLocalState state = co_await std::move(saving);
    // Restarted because auto-lock may have been switched: off stops the ticker, on starts it.
    publishLocal(state, {}, true);
}

// Sends only the fields that were set, where updatePreferences replaces the whole set. Two changes
// made shortly after each other therefore need not carry old values of each other's fields.
QCoro::Task<void> SecurityController::changePreferences(SecurityPreferences::Changes changes) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->changePreferences(changes);
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state, {}, true);
}

QCoro::Task<void> SecurityController::setReminderDismissed(bool dismissed) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->setReminderDismissed(dismissed);
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state, {.clearUnlockError = true});
}

QCoro::Task<void> SecurityController::markReminderShown() {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->markReminderShown();
    const SecurityLocalState state = co_await std::move(saving);
    // Neither the reminder nor the device calls below affect the lock, so they publish without
    // restarting the watch.
    publishLocal(state);
}

QCoro::Task<void> SecurityController::setPasskeysEnabled(bool enabled) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->setPasskeyEnabled(enabled);
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state, {.clearUnlockError = true});
}

QCoro::Task<void> SecurityController::renameDevice(std::string deviceUuid, std::string alias) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->renameDevice(std::move(deviceUuid), std::move(alias));
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state);
}

QCoro::Task<void> SecurityController::setDeviceTrusted(std::string deviceUuid, bool trusted) {
    auto self = shared_from_this();
    auto repo = repository();
    auto saving = repo->setDeviceTrusted(std::move(deviceUuid), trusted);
    const SecurityLocalState state = co_await std::move(saving);
    publishLocal(state);
}

// Runs an action that returns a whole new snapshot. The lock fields are not taken from that
// snapshot but from the one at the start or at the end of the action, as carry says.
QCoro::Task<void> SecurityController::runServiceAction(Action action, CarryFrom carry) {
    auto self = shared_from_this();
    const SecuritySnapshot started = current();
    publish(started, {.clearUnlockError = true});
    try {
        auto repo = repository();
        auto running = action(*repo);
        SecuritySnapshot fresh = co_await std::move(running);
        if (!isMounted()) {
            co_return;
        }
        restartInactivityWatch(fresh);
        // Suppose the app locks while the service is working. With end the lock is kept, as when a
        // session is revoked; with start the lock state from before the action returns, as when a
        // passkey is registered.
        const SecuritySnapshot carried = carry == CarryFrom::start ? started : current();
        fresh.isLocked = carried.isLocked;
        fresh.lastInteractionAt = carried.lastInteractionAt;
        fresh.lastUnlockedAt = carried.lastUnlockedAt;
        setState(AsyncValue<SecuritySnapshot>::data(std::move(fresh)));
    } catch (...) {
        if (isMounted()) {
            // The failure is stored beside the current snapshot, so pages still have something to
            // show. It is not thrown on: a caller that awaits the action has to look at the state
            // to learn that it failed.
            setState(AsyncValue<SecuritySnapshot>::error(std::current_exception(), current()));
        }
    }
}

QCoro::Task<void> SecurityController::registerPasskey(std::string name) {
    // The name is copied into the action, which needs it after the parameter's own scope no longer
    // matters to the caller.
    Action action = [name](SecurityRepository& r) { return r.registerPasskey(name); };
    auto running = runServiceAction(std::move(action), CarryFrom::start);
    co_await std::move(running);
}

QCoro::Task<void> SecurityController::removePasskey(std::string passkeyId) {
    Action action = [passkeyId](SecurityRepository& r) { return r.removePasskey(passkeyId); };
    auto running = runServiceAction(std::move(action), CarryFrom::start);
    co_await std::move(running);
}

QCoro::Task<void> SecurityController::revokeDevice(std::string deviceId) {
    // Revoking carries the lock state from the end, so a lock that came during the call is kept.
    // The two session calls below do the same.
    Action action = [deviceId](SecurityRepository& r) { return r.revokeDevice(deviceId); };
    auto running = runServiceAction(std::move(action), CarryFrom::end);
    co_await std::move(running);
}

QCoro::Task<void> SecurityController::revokeSession(std::string sessionId) {
    Action action = [sessionId](SecurityRepository& r) { return r.revokeSession(sessionId); };
    auto running = runServiceAction(std::move(action), CarryFrom::end);
    co_await std::move(running);
}

QCoro::Task<void> SecurityController::revokeOtherSessions() {
    Action action = [](SecurityRepository& r) { return r.revokeOtherSessions(); };
    auto running = runServiceAction(std::move(action), CarryFrom::end);
    co_await std::move(running);
}

// May be called when no watch is running; it then does nothing.
void SecurityController::stopInactivityWatch() {
    if (ticker_) {
        ticker_->stop();
        ticker_.reset();
    }
}

void SecurityController::restartInactivityWatch(const SecuritySnapshot& snapshot) {
    // Stopping first means that at most one ticker runs, however often this is called. It also
    // makes this the way to end the watch: without a passcode or with auto-lock off, nothing is
    // started again.
    stopInactivityWatch();
    if (!isMounted() || !snapshot.hasPasscode() || !snapshot.preferences().autoLockEnabled) {
        return;
    }
    ticker_ = ref().read(securityTickerFactoryProvider)();
    // The controller owns the ticker, so a strong pointer in the callback would keep both alive
    // for good.
    std::weak_ptr<SecurityController> weak = weak_from_this();
    // The idle time is checked once per tick, so the lock can come up to about one tick after the
    // limit is reached.
    ticker_->start(std::chrono::duration_cast<std::chrono::milliseconds>(kIdleTick), [weak] {
        if (auto self = weak.lock()) {
            self->idleTick();
        }
    });
}

void SecurityController::idleTick() {
    if (!isMounted()) {
        stopInactivityWatch();
        return;
    }
    const SecuritySnapshot held = current();
    try {
        // current() answers with defaults when there is no state, so the state itself is asked
        // whether there is a real snapshot to judge.
        if (!state().valueOrNull()) {
            return;
        }
    } catch (const std::logic_error&) {
        return;
    }
    if (held.isLocked || !held.hasPasscode()) {
        return;
    }
    const DateTime at = now();
    // Counts from the last interaction, else from the last unlock. With neither, the reference is
    // now and the idle time is 0.
    const DateTime reference = held.lastInteractionAt.value_or(held.lastUnlockedAt.value_or(at));
    const std::int64_t idleMicros = at.microsecondsSinceEpoch() - reference.microsecondsSinceEpoch();
    // A limit of 5 minutes is 300,000,000 microseconds, and reaching it exactly locks. The
    // widening comes before the multiplication because 36 minutes, 2,160,000,000, would no longer
    // fit a 32-bit int. The minutes are read at each tick, so a new limit applies from the next
    // one.
    if (idleMicros >= std::int64_t(held.preferences().inactivityMinutes) * 60 * 1'000'000) {
        lockNow();
    }
}

}  // namespace nelvo
