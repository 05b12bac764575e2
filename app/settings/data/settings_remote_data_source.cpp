/*
 * Passes the chosen language on to the signed-in user's preferences. A sync ends early, without a
 * request, when there is no explicit language, no session reader or no session.
 */
#include "settings/data/settings_remote_data_source.h"

#include "core/logging/nelvo_logger.h"

namespace nelvo {

SettingsRemoteDataSource::SettingsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                   SessionReader currentSession)
    : remote_(std::move(client), "SettingsRemote"), currentSession_(std::move(currentSession)) {}

QCoro::Task<void> SettingsRemoteDataSource::sync(AppSettings settings) {
    // Best effort: the language is kept on this device whatever the service says.
    if (settings.languageCode == "system" || !currentSession_) {
        co_return;
    }
    std::optional<AppSession> session;
    try {
        // The reader is supplied from outside and may throw; that is logged and ends the sync
        // quietly.
        session = currentSession_();
    } catch (const std::exception& e) {
        static const NelvoLogger logger("SettingsRemote");
        logger.warning("settings.session_unreadable", nullptr, errorText(e));
        co_return;
    }
    if (!session) {
        co_return;
    }
    // Awaited outside the try block, so dropping failures of the request is left to remote_.
    auto writing = remote_.write(Json{{"locale", settings.languageCode}}, std::move(*session));
    co_await std::move(writing);
}

}  // namespace nelvo
