#include "features/security/data/security_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/security/data/biometric_auth_service.h"
#include "features/security/data/security_local_data_source.h"

#include <exception>
#include <utility>

namespace nelvo {

SecurityRepository::SecurityRepository(std::shared_ptr<AuthLocalDataSource> authLocal,
                                       std::shared_ptr<AuthRemoteDataSource> remote,
                                       std::shared_ptr<SecurityLocalDataSource> local,
                                       std::shared_ptr<BiometricAuthService> biometrics, const Clock& clock)
    : authLocal_(std::move(authLocal)),
      remote_(std::move(remote)),
      local_(std::move(local)),
      biometrics_(std::move(biometrics)),
      clock_(&clock) {}

namespace {

// Runs one remote read; a failure gives nothing and, when it is the first, its safe summary.
template <class T>
QCoro::Task<std::optional<T>> guardedRead(QCoro::Task<T> read, std::optional<std::string>& firstFailure) {
    try {
        T value = co_await std::move(read);
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        if (!firstFailure) {
            firstFailure = nelvoSafeErrorSummary(std::current_exception()).toStdString();
        }
        co_return std::nullopt;
    }
}

}  // namespace

QCoro::Task<SecuritySnapshot> SecurityRepository::load(std::optional<SecuritySnapshot> current) {
    const SecuritySnapshot& previous = current ? *current : SecuritySnapshot::defaults();
    auto readingSession = authLocal_->readSession();
    const std::optional<AppSession> session = co_await std::move(readingSession);
    auto askingCapability = biometrics_->capability();
    SecurityBiometricCapability capability = co_await std::move(askingCapability);

    SecuritySnapshot snapshot;
    snapshot.capability = std::move(capability);
    snapshot.hasTriedAutomaticBiometric = previous.hasTriedAutomaticBiometric;
    snapshot.lastInteractionAt =
        previous.lastInteractionAt ? previous.lastInteractionAt : DateTime::now(*clock_);
    if (!session) {
        snapshot.lastUnlockedAt = previous.lastUnlockedAt;
        snapshot.hasTriedAutomaticBiometric = false;
        co_return snapshot;
    }

    auto readingRecord = local_->read(session->user.id);
    snapshot.localState = co_await std::move(readingRecord);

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

    snapshot.currentSession = fetchedSession && *fetchedSession ? **fetchedSession : session->currentSession;
    snapshot.currentDevice = fetchedDevice && *fetchedDevice ? **fetchedDevice : session->currentDevice;
    snapshot.sessions = fetchedSessions ? std::move(*fetchedSessions) : std::vector<SessionRecordSnapshot>{};
    if (snapshot.sessions.empty() && snapshot.currentSession) {
        snapshot.sessions.push_back(*snapshot.currentSession);
    }
    snapshot.devices = fetchedDevices ? std::move(*fetchedDevices) : std::vector<DeviceSnapshot>{};
    if (snapshot.devices.empty() && snapshot.currentDevice) {
        snapshot.devices.push_back(*snapshot.currentDevice);
    }
    snapshot.passkeys =
        fetchedPasskeys ? std::move(*fetchedPasskeys) : std::vector<PasskeyCredentialSnapshot>{};

    const SecurityLocalState& record = snapshot.localState;
    snapshot.isLocked =
        previous.isLocked || (record.passcode.isConfigured() && record.preferences.requireUnlockOnLaunch);
    snapshot.lastUnlockedAt =
        previous.lastUnlockedAt ? previous.lastUnlockedAt : record.lastSuccessfulUnlockAt;
    snapshot.remoteErrorSummary = std::move(failure);
    co_return snapshot;
}

QCoro::Task<std::string> SecurityRepository::requireUserId() {
    auto reading = authLocal_->readSession();
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session || session->user.id.empty()) {
        throw SecurityNoUserError();
    }
    co_return session->user.id;
}

QCoro::Task<SecurityLocalState> SecurityRepository::updatePreferences(SecurityPreferences preferences) {
    auto finding = requireUserId();
    const std::string userId = co_await std::move(finding);
    auto reading = local_->read(userId);
    const SecurityLocalState state = co_await std::move(reading);
    auto writing = local_->write(userId, state.copyWith({.preferences = preferences}));
    co_return co_await std::move(writing);
}

}  // namespace nelvo
