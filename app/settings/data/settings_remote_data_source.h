#pragma once

#include "core/network/nelvo_api_client.h"
#include "core/session/app_session.h"
#include "core/session/user_preferences_remote.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

// Sends the chosen language to the signed-in user's preferences on the service.
class SettingsRemoteDataSource {
public:
    using SessionReader = std::function<std::optional<AppSession>()>;

    SettingsRemoteDataSource(std::shared_ptr<NelvoApiClient> client, SessionReader currentSession);
    virtual ~SettingsRemoteDataSource() = default;

    // PUT "/auth/preferences" {"locale": languageCode} when a language is chosen (not "system") and
    // someone is signed in. Never fails: every failure is dropped.
    virtual QCoro::Task<void> sync(AppSettings settings);

private:
    UserPreferencesRemote remote_;
    SessionReader currentSession_;
};

}  // namespace nelvo
