#pragma once

#include "core/json/json.h"
#include "core/network/nelvo_api_client.h"
#include "core/session/app_session.h"
#include "core/session/passkey_credential_snapshot.h"
#include "core/time/clock.h"
#include "features/auth/domain/registration_options.h"
#include "features/auth/domain/registration_payload.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The service's authentication, passkey, device, session and registration endpoints. Session
// answers are decoded here and nowhere else. Calls that act for a user take the session and send
// its token and tenant code; sign-in and registration send neither. Failures of the REST client
// arrive as NelvoApiException; answers of the wrong shape fail with JsonDecodeError. Passwords go
// exactly as given.
class AuthRemoteDataSource {
public:
    // `osVersion` is the operating system's version text for the device object (the platform's own
    // when empty).
    explicit AuthRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                  const Clock& clock = SystemClock::shared(), std::string osVersion = {});

    // POST "/auth/login"; an empty tenant code goes as null.
    QCoro::Task<AppSession> login(std::string credential, std::string password, std::string tenantCode,
                                  std::string deviceId, std::string languageCode);
    // GET "/auth/revalidate"; an answer without a token keeps the session's.
    QCoro::Task<AppSession> revalidate(AppSession session);
    QCoro::Task<Json> logout(AppSession session);
    QCoro::Task<Json> logoutAll(AppSession session);
    // POST "/auth/change-password": the session with the answer's user, server session and device.
    QCoro::Task<AppSession> changePassword(std::string currentPassword, std::string newPassword,
                                           std::string confirmation, AppSession session);

    // The options answers: {"state": text the completion call sends back, "options": WebAuthn JSON}.
    QCoro::Task<Json> fetchPasskeyLoginOptions();
    // `credential` is the authenticator's assertion in its WebAuthn JSON form.
    QCoro::Task<AppSession> loginWithPasskey(Json credential, std::string deviceId, std::string languageCode,
                                             std::string state);
    QCoro::Task<Json> fetchPasskeyRegistrationOptions(AppSession session);
    QCoro::Task<PasskeyCredentialSnapshot> registerPasskey(Json credential, std::string name,
                                                           AppSession session, std::string state);
    QCoro::Task<std::vector<PasskeyCredentialSnapshot>> listPasskeys(AppSession session);
    QCoro::Task<Json> revokePasskey(AppSession session, std::string passkeyId);

    QCoro::Task<std::vector<DeviceSnapshot>> listDevices(AppSession session);
    QCoro::Task<std::optional<DeviceSnapshot>> currentDevice(AppSession session);
    QCoro::Task<Json> revokeDevice(AppSession session, std::string deviceId);
    QCoro::Task<std::vector<SessionRecordSnapshot>> listSessions(AppSession session);
    QCoro::Task<std::optional<SessionRecordSnapshot>> currentSession(AppSession session);
    QCoro::Task<Json> revokeSession(AppSession session, std::string sessionId);
    QCoro::Task<Json> revokeOtherSessions(AppSession session);

    // GET "/registration/options".
    QCoro::Task<RegistrationOptionsSnapshot> fetchRegistrationOptions();
    // POST "/registration/self-service"; the answer as it came.
    QCoro::Task<Json> registerBusiness(std::string deviceId, RegistrationPayload payload);
    // The session of a registration answer (no fallback token).
    AppSession parseSessionPayload(const Json& answer) const;

    // This installation's device object.
    Json deviceJson(const std::string& deviceId, const std::string& languageCode) const;

private:
    std::shared_ptr<NelvoApiClient> client_;
    const Clock* clock_;
    std::string osVersion_;
};

}  // namespace nelvo
