/*
 * Joins the lock record kept on this device with the account's sessions, devices and passkeys from
 * the service into one SecuritySnapshot. load runs loadLocal first and hands its result to
 * loadRemote, which overwrites the parts the service knows better. Edits of the record go through
 * change or directly through the local source's update, so each is one job working on the record
 * as stored at that moment. Passcode checks use the same job and bring their outcome back in a
 * shared slot. Actions on the service need a stored session and end with a new load, whose
 * snapshot they return.
 */
#include "features/security/data/security_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/auth/auth.h"
#include "features/security/data/biometric_auth_service.h"
#include "features/security/data/security_local_data_source.h"
#include "platform/passkey_authenticator.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <utility>

namespace nelvo {

// The hasher is copied, but of the clock only the address is kept, so the clock has to outlive the
// repository.
SecurityRepository::SecurityRepository(std::shared_ptr<AuthLocalDataSource> authLocal,
                                       std::shared_ptr<AuthRemoteDataSource> remote,
                                       std::shared_ptr<SecurityLocalDataSource> local,
                                       std::shared_ptr<BiometricAuthService> biometrics,
                                       std::shared_ptr<PasskeyAuthenticator> passkeys,
                                       SecurityPasscodeHasher hasher, const Clock& clock)
    : authLocal_(std::move(authLocal)),
      remote_(std::move(remote)),
      local_(std::move(local)),
      biometrics_(std::move(biometrics)),
      passkeys_(std::move(passkeys)),
      hasher_(hasher),
      clock_(&clock) {}

namespace {

// Runs one remote read; a failure gives nothing and, when it is the first, its safe summary.
template <class T>
QCoro::Task<std::optional<T>> guardedRead(QCoro::Task<T> read, std::optional<std::string>& firstFailure) {
    // Writes through firstFailure while the task runs, so the caller has to keep that variable
    // until the task is done; loadRemote holds it in its own frame and awaits each read there.
    try {
        T value = co_await std::move(read);
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        // Later failures do not replace the first: if the device read and the passkey read both
        // fail, the summary is that of the device read.
        if (!firstFailure) {
            firstFailure = nelvoSafeErrorSummary(std::current_exception()).toStdString();
        }
        co_return std::nullopt;
    }
}

}  // namespace

// A failure in the local half, such as a record that does not decode, ends the load with that
// error. Failed service reads do not: they end up in remoteErrorSummary.
QCoro::Task<SecuritySnapshot> SecurityRepository::load(std::optional<SecuritySnapshot> current) {
    auto local = loadLocal(std::move(current));
    SecuritySnapshot snapshot = co_await std::move(local);
    auto remote = loadRemote(std::move(snapshot));
    co_return co_await std::move(remote);
}

QCoro::Task<SecuritySnapshot> SecurityRepository::loadLocal(std::optional<SecuritySnapshot> current) {
    // Only the lock flag, the automatic biometric flag and the two times are taken over from the
    // previous snapshot; the rest is read again.
    const SecuritySnapshot previous = current ? *current : SecuritySnapshot::defaults();
    auto readingSession = authLocal_->readSession();
    const std::optional<AppSession> session = co_await std::move(readingSession);
    auto askingCapability = biometrics_->capability();
    SecurityBiometricCapability capability = co_await std::move(askingCapability);

    SecuritySnapshot snapshot;
    snapshot.capability = std::move(capability);
    snapshot.hasTriedAutomaticBiometric = previous.hasTriedAutomaticBiometric;
    // A reload keeps the known interaction time, so it does not count as activity. The first load
    // starts from now.
    snapshot.lastInteractionAt =
        previous.lastInteractionAt ? previous.lastInteractionAt : DateTime::now(*clock_);
    // Without a session there is no user id and so no record to read. The snapshot goes back
    // before the lock is worked out, and the biometric flag is reset so that it does not carry
    // over to the next sign-in.
    if (!session) {
        snapshot.lastUnlockedAt = previous.lastUnlockedAt;
        snapshot.hasTriedAutomaticBiometric = false;
        co_return snapshot;
    }

    snapshot.userId = session->user.id;
    auto readingRecord = local_->read(session->user.id);
    snapshot.localState = co_await std::move(readingRecord);
    snapshot.currentSession = session->currentSession;
    snapshot.currentDevice = session->currentDevice;
    // Lists the stored session, and below the stored device, as the one known entry, so that the
    // lists are not empty before the service has answered.
    if (snapshot.currentSession) {
        snapshot.sessions.push_back(*snapshot.currentSession);
    }
    if (snapshot.currentDevice) {
        snapshot.devices.push_back(*snapshot.currentDevice);
    }
    const SecurityLocalState& record = snapshot.localState;
    // A lock that is on stays on: loading does not lift it. The second half looks at the record
    // alone, not at earlier unlocks, so a configured passcode with requireUnlockOnLaunch gives a
    // locked snapshot on each load with a session.
    snapshot.isLocked =
        previous.isLocked || (record.passcode.isConfigured() && record.preferences.requireUnlockOnLaunch);
    // The time known in memory goes before the stored one, which serves only when there is none,
    // as after a start.
    snapshot.lastUnlockedAt =
        previous.lastUnlockedAt ? previous.lastUnlockedAt : record.lastSuccessfulUnlockAt;
    co_return snapshot;
}

QCoro::Task<SecuritySnapshot> SecurityRepository::loadRemote(SecuritySnapshot snapshot) {
    auto readingSession = authLocal_->readSession();
    const std::optional<AppSession> session = co_await std::move(readingSession);
    // Signed out, the local snapshot goes back unchanged and the service is not asked.
    if (!session) {
        co_return snapshot;
    }
    // One after the other: the service sees the same order every time.
    std::optional<std::string> failure;
    auto currentSessionRead = guardedRead(remote_->currentSession(*session), failure);
    const auto fetchedSession = co_await std::move(currentSessionRead);
    auto currentDeviceRead = guardedRead(remote_->currentDevice(*session), failure);
    const auto fetchedDevice = co_await std::move(currentDeviceRead);
    auto sessionsRead = guardedRead(remote_->listSessions(*session), failure);
    auto fetchedSessions = co_await std::move(sessionsRead);
    auto devicesRead = guardedRead(remote_->listDevices(*session), failure);
    auto fetchedDevices = co_await std::move(devicesRead);
    auto passkeysRead = guardedRead(remote_->listPasskeys(*session), failure);
    auto fetchedPasskeys = co_await std::move(passkeysRead);

    // Two optionals, one inside the other: the outer is empty when the read failed, the inner when
    // the service named no session. Either way the stored session is used.
    snapshot.currentSession = fetchedSession && *fetchedSession ? **fetchedSession : session->currentSession;
    snapshot.currentDevice = fetchedDevice && *fetchedDevice ? **fetchedDevice : session->currentDevice;
    // A failed read and an empty answer both end as an empty list, which then gets the current
    // session as its only entry. Only remoteErrorSummary tells the two apart.
    snapshot.sessions = fetchedSessions ? std::move(*fetchedSessions) : std::vector<SessionRecordSnapshot>{};
    if (snapshot.sessions.empty() && snapshot.currentSession) {
        snapshot.sessions.push_back(*snapshot.currentSession);
    }
    snapshot.devices = fetchedDevices ? std::move(*fetchedDevices) : std::vector<DeviceSnapshot>{};
    if (snapshot.devices.empty() && snapshot.currentDevice) {
        snapshot.devices.push_back(*snapshot.currentDevice);
    }
    // There is no stored passkey to fall back on, so after a failed read the list stays empty.
    snapshot.passkeys =
        fetchedPasskeys ? std::move(*fetchedPasskeys) : std::vector<PasskeyCredentialSnapshot>{};
    snapshot.remoteErrorSummary = std::move(failure);
    co_return snapshot;
}

QCoro::Task<AppSession> SecurityRepository::requireSession() {
    auto reading = authLocal_->readSession();
    std::optional<AppSession> session = co_await std::move(reading);
    // An empty user id counts as no session. The record's key is the prefix plus this id, so users
    // without one would all share a single record.
    if (!session || session->user.id.empty()) {
        throw SecurityNoUserError();
    }
    AppSession found = std::move(*session);
    co_return found;
}

QCoro::Task<std::string> SecurityRepository::requireUserId() {
    auto finding = requireSession();
    const AppSession session = co_await std::move(finding);
    co_return session.user.id;
}

// Stores whatever edit returns, even if nothing changed. The edit runs on the worker thread, so
// the callers capture values, not the repository. If it throws, nothing is written and the caller
// gets the exception.
QCoro::Task<SecurityLocalState> SecurityRepository::change(
    std::function<SecurityLocalState(const SecurityLocalState&)> edit) {
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    auto updating = local_->update(userId, [edit = std::move(edit)](const SecurityLocalState& stored) {
        return std::optional<SecurityLocalState>(edit(stored));
    });
    co_return co_await std::move(updating);
}

QCoro::Task<SecurityLocalState> SecurityRepository::recordSuccessfulUnlock() {
    // Taken before the job is queued, so the record gets the time of the unlock and not the time
    // the worker came to it.
    const DateTime now = DateTime::now(*clock_);
    auto changing = change([now](const SecurityLocalState& s) { return withSuccessfulUnlock(s, now); });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::createPasscode(std::string passcode,
                                                                   SecurityPasscodeType type) {
    // Needs no record, so a passcode of the wrong form is turned down before a job is queued.
    if (!passcodeFitsType(passcode, type)) {
        throw SecurityPasscodeFormatError();
    }
    const DateTime now = DateTime::now(*clock_);
    auto changing =
        change([now, passcode = std::move(passcode), type, hasher = hasher_](const SecurityLocalState& s) {
            // Checked in the job itself: a passcode set by a job just before this one counts.
            if (s.passcode.isConfigured()) {
                throw SecurityPasscodeExistsError();
            }
            // Runs inside the job, which keeps a slow derivation off the calling thread.
            return withNewPasscode(s, type, passcode, now, hasher);
        });
    co_return co_await std::move(changing);
}

// Does not ask for the current passcode; removePasscode is the call that checks it first.
QCoro::Task<SecurityLocalState> SecurityRepository::clearPasscode() {
    auto changing = change([](const SecurityLocalState& s) { return withoutPasscode(s); });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::resetLocalSecurity() {
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    auto resetting = resetLocalSecurityOf(userId);
    co_return co_await std::move(resetting);
}

// Takes the user id from the caller, so it has to repeat the check for an empty one. A record that
// decodes only loses its passcode through withoutPasscode; one that does not is replaced by the
// defaults. Other failures, such as those of the store, pass through and leave the second step
// out.
QCoro::Task<SecurityLocalState> SecurityRepository::resetLocalSecurityOf(std::string userId) {
    if (userId.empty()) {
        throw SecurityNoUserError();
    }
    try {
        auto clearing = local_->update(userId, [](const SecurityLocalState& stored) {
            return std::optional<SecurityLocalState>(withoutPasscode(stored));
        });
        co_return co_await std::move(clearing);
    } catch (const JsonDecodeError&) {
        // The user asked for the reset because the record cannot be read; nothing of it is usable.
    }
    // Stands after the handler because co_await is not allowed inside a catch block. It has to be
    // write: update would decode the same text again and fail the same way.
    auto writing = local_->write(userId, SecurityLocalState::defaults());
    co_return co_await std::move(writing);
}

// Replaces the preferences as a whole, so a copy the caller read earlier also puts back its old
// values. changePreferences applies its changes to the stored preferences inside the job instead.
QCoro::Task<SecurityLocalState> SecurityRepository::updatePreferences(SecurityPreferences preferences) {
    auto changing = change(
        [preferences](const SecurityLocalState& s) { return s.copyWith({.preferences = preferences}); });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::changePreferences(SecurityPreferences::Changes changes) {
    auto changing = change([changes](const SecurityLocalState& s) {
        return s.copyWith({.preferences = s.preferences.copyWith(changes)});
    });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::setBiometricEnabled(bool enabled) {
    auto changing = change([enabled](const SecurityLocalState& s) {
        SecurityPreferences::Changes changes{.biometricEnabled = enabled};
        // Switching biometrics off takes the prompt on launch with it. Switching them on makes no
        // choice about the prompt.
        if (!enabled) {
            changes.biometricPromptOnLaunch = false;
        }
        return s.copyWith({.preferences = s.preferences.copyWith(changes)});
    });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::markReminderShown() {
    const DateTime now = DateTime::now(*clock_);
    auto changing =
        change([now](const SecurityLocalState& s) { return s.copyWith({.lastReminderPromptAt = now}); });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::setReminderDismissed(bool dismissed) {
    const DateTime now = DateTime::now(*clock_);
    auto changing = change([now, dismissed](const SecurityLocalState& s) {
        // The prompt time is set for both answers, so allowing the reminder again also counts as
        // having just shown it.
        return s.copyWith({.preferences = s.preferences.copyWith({.dontShowReminderAgain = dismissed}),
                           .lastReminderPromptAt = now});
    });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::setPasskeyEnabled(bool enabled) {
    auto changing = change([enabled](const SecurityLocalState& s) {
        SecurityPreferences::Changes changes{.passkeyEnabled = enabled};
        // Only switching on touches passkeyReady; switching off names no value for it.
        if (enabled) {
            changes.passkeyReady = true;
        }
        return s.copyWith({.preferences = s.preferences.copyWith(changes)});
    });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::renameDevice(std::string deviceUuid, std::string alias) {
    // Trimmed first, so a name of blanks counts as empty and removes the alias, while " Till 2 "
    // is stored as "Till 2". Removing an alias that does not exist changes nothing.
    const std::string trimmed = QString::fromStdString(alias).trimmed().toStdString();
    auto changing = change([deviceUuid = std::move(deviceUuid), trimmed](const SecurityLocalState& s) {
        auto aliases = s.deviceAliases;
        if (trimmed.empty()) {
            aliases.erase(deviceUuid);
        } else {
            aliases[deviceUuid] = trimmed;
        }
        return s.copyWith({.deviceAliases = aliases});
    });
    co_return co_await std::move(changing);
}

QCoro::Task<SecurityLocalState> SecurityRepository::setDeviceTrusted(std::string deviceUuid, bool trusted) {
    auto readingId = authLocal_->readOrCreateDeviceId();
    const std::string ownId = co_await std::move(readingId);
    // Compared here because the job's lambda below moves deviceUuid away.
    const bool isThisDevice = deviceUuid == ownId;
    auto changing = change([deviceUuid = std::move(deviceUuid), trusted,
                            isThisDevice](const SecurityLocalState& s) {
        std::vector<std::string> uuids = s.trustedDeviceUuids;
        // Taking the id out before adding it keeps it in the list once at most: trusting A in [A,
        // B, A] gives [B, A], and no longer trusting it gives [B].
        uuids.erase(std::remove(uuids.begin(), uuids.end(), deviceUuid), uuids.end());
        if (trusted) {
            uuids.push_back(deviceUuid);
        }
        SecurityLocalState next = s.copyWith({.trustedDeviceUuids = uuids});
        // For this device the preference has to agree with the list, so both change in the same
        // job.
        if (isThisDevice) {
            next = next.copyWith({.preferences = next.preferences.copyWith({.trustCurrentDevice = trusted})});
        }
        return next;
    });
    co_return co_await std::move(changing);
}

namespace {

// The outcome of a check that runs in the record job, read once the job is done.
struct CheckSlot {
    // Written on the worker and read by the caller only after the job has been awaited, so the two
    // do not meet.
    SecurityVerificationOutcome outcome{};
};

}  // namespace

QCoro::Task<SecurityVerificationOutcome> SecurityRepository::verifyPasscode(std::string passcode) {
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    const DateTime now = DateTime::now(*clock_);
    // The job's function can return only a record, so the outcome leaves through this slot. It is
    // shared because std::function may copy the lambda, and each copy has to fill the same one.
    auto slot = std::make_shared<CheckSlot>();
    auto updating = local_->update(userId, [slot, passcode = std::move(passcode), now,
                                            hasher = hasher_](const SecurityLocalState& stored) {
        SecurityPasscodeCheck check = checkPasscodeEntry(stored, passcode, now, hasher);
        slot->outcome = std::move(check.outcome);
        // Returned whether or not the entry was right, so whatever a failed try changes in the
        // record is stored too.
        return check.changed;
    });
    co_await std::move(updating);
    co_return slot->outcome;
}

QCoro::Task<SecurityVerificationOutcome> SecurityRepository::changePasscode(std::string current,
                                                                            std::string next,
                                                                            SecurityPasscodeType type) {
    // The new passcode's form is checked first, so a badly formed one does not use up a try at the
    // current one.
    if (!passcodeFitsType(next, type)) {
        throw SecurityPasscodeFormatError();
    }
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    const DateTime now = DateTime::now(*clock_);
    auto slot = std::make_shared<CheckSlot>();
    auto updating = local_->update(userId, [slot, current = std::move(current), next = std::move(next), type,
                                            now, hasher = hasher_](const SecurityLocalState& stored) {
        SecurityPasscodeCheck check = checkPasscodeEntry(stored, current, now, hasher);
        // The new passcode goes onto the state the check returned, not onto the stored one, so
        // what the check itself changed is kept. Checking and replacing in one job lets no other
        // change in between. After a wrong entry, check.changed stays as the check left it.
        if (check.outcome.success) {
            check.outcome.state = withNewPasscode(check.outcome.state, type, next, now, hasher);
            check.changed = check.outcome.state;
        }
        slot->outcome = std::move(check.outcome);
        return check.changed;
    });
    co_await std::move(updating);
    co_return slot->outcome;
}

QCoro::Task<SecurityVerificationOutcome> SecurityRepository::removePasscode(std::string current) {
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    const DateTime now = DateTime::now(*clock_);
    auto slot = std::make_shared<CheckSlot>();
    auto updating = local_->update(userId, [slot, current = std::move(current), now,
                                            hasher = hasher_](const SecurityLocalState& stored) {
        SecurityPasscodeCheck check = checkPasscodeEntry(stored, current, now, hasher);
        // Same order as in changePasscode: the passcode comes off the state the check returned,
        // and the outcome carries the state that is stored.
        if (check.outcome.success) {
            check.outcome.state = withoutPasscode(check.outcome.state);
            check.changed = check.outcome.state;
        }
        slot->outcome = std::move(check.outcome);
        return check.changed;
    });
    co_await std::move(updating);
    co_return slot->outcome;
}

// Only asks the system. A true answer is not written to the record; recordSuccessfulUnlock is a
// call of its own.
QCoro::Task<bool> SecurityRepository::authenticateWithBiometrics(std::string reason) {
    auto asking = biometrics_->authenticate(std::move(reason));
    co_return co_await std::move(asking);
}

// Fetches the options from the service, has the authenticator create a credential from them and
// posts it back. A failure at one step skips those after it, so nothing is posted without a
// credential.
QCoro::Task<SecuritySnapshot> SecurityRepository::registerPasskey(std::string name) {
    auto finding = requireSession();
    const AppSession session = co_await std::move(finding);
    auto fetching = remote_->fetchPasskeyRegistrationOptions(session);
    const Json answer = co_await std::move(fetching);
    // An answer that is not an object gives end() for both, so the checks below reject it like one
    // with missing fields, and find is not called on it.
    const auto state = answer.is_object() ? answer.find("state") : answer.end();
    const auto options = answer.is_object() ? answer.find("options") : answer.end();
    if (state == answer.end() || !state->is_string()) {
        throw JsonDecodeError("state", "must be text");
    }
    if (options == answer.end() || !options->is_object()) {
        throw JsonDecodeError("options", "must be an object");
    }
    // The authenticator may be null, so this has to come before its first use.
    if (!passkeys_) {
        throw std::logic_error("no passkey authenticator on this device");
    }
    auto creating = passkeys_->createCredential(*options);
    Json credential = co_await std::move(creating);
    if (!credential.is_object()) {
        throw JsonDecodeError("credential", "must be an object");
    }
    // The state goes back just as it came with the options, next to the credential made from them.
    auto posting =
        remote_->registerPasskey(std::move(credential), std::move(name), session, state->get<std::string>());
    co_await std::move(posting);
    auto loading = load();
    co_return co_await std::move(loading);
}

namespace {

using ServiceCall = std::function<QCoro::Task<Json>(AuthRemoteDataSource&, const AppSession&)>;

// Shared by the four actions: the call with the stored session, then a fresh load.
QCoro::Task<SecuritySnapshot> runServiceAction(SecurityRepository& repository, AuthRemoteDataSource& remote,
                                               QCoro::Task<AppSession> findingSession, ServiceCall call) {
    // The session and the call live in this coroutine's frame until the service has answered, so
    // the references the call works with stay valid. The repository and the remote source are
    // plain references and have to outlive the task.
    const AppSession session = co_await std::move(findingSession);
    auto calling = call(remote, session);
    // The answer itself is dropped, since the load below shows the result. If the call fails, its
    // exception skips that load.
    co_await std::move(calling);
    auto loading = repository.load();
    co_return co_await std::move(loading);
}

}  // namespace

QCoro::Task<SecuritySnapshot> SecurityRepository::removePasskey(std::string passkeyId) {
    return runServiceAction(*this, *remote_, requireSession(),
                            [passkeyId = std::move(passkeyId)](AuthRemoteDataSource& r, const AppSession& s) {
                                return r.revokePasskey(s, passkeyId);
                            });
}

// Works by deviceId on the service. The local aliases and trusted list, which go by deviceUuid,
// are left as they are.
QCoro::Task<SecuritySnapshot> SecurityRepository::revokeDevice(std::string deviceId) {
    return runServiceAction(*this, *remote_, requireSession(),
                            [deviceId = std::move(deviceId)](AuthRemoteDataSource& r, const AppSession& s) {
                                return r.revokeDevice(s, deviceId);
                            });
}

// The stored session is not touched here, even if it is the one being revoked; the load afterwards
// reads it again.
QCoro::Task<SecuritySnapshot> SecurityRepository::revokeSession(std::string sessionId) {
    return runServiceAction(*this, *remote_, requireSession(),
                            [sessionId = std::move(sessionId)](AuthRemoteDataSource& r, const AppSession& s) {
                                return r.revokeSession(s, sessionId);
                            });
}

// Hands over no id: the service gets only the session the call is made with, so the lambda has
// nothing to capture.
QCoro::Task<SecuritySnapshot> SecurityRepository::revokeOtherSessions() {
    return runServiceAction(
        *this, *remote_, requireSession(),
        [](AuthRemoteDataSource& r, const AppSession& s) { return r.revokeOtherSessions(s); });
}

}  // namespace nelvo
