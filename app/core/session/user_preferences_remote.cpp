#include "core/session/user_preferences_remote.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/network/nelvo_api_client.h"
#include "core/session/session_api_call.h"

namespace nelvo {

UserPreferencesRemote::UserPreferencesRemote(std::shared_ptr<NelvoApiClient> client, std::string loggerName)
    : client_(std::move(client)), logger_(std::move(loggerName)) {}

QCoro::Task<std::optional<Json>> UserPreferencesRemote::readMember(AppSession session,
                                                                   std::string member) const {
    auto client = client_;
    Json answer;
    try {
        // Made before it is awaited: GCC 12 destroys the temporaries of a co_await expression twice.
        auto request = client->getJson(QStringLiteral("auth/me"), apiCallFor(session));
        answer = co_await std::move(request);
    } catch (const NelvoApiException&) {
        co_return std::nullopt;
    } catch (const std::exception& e) {
        logger_.warning("preferences.read_failed", Json{{"member", member}}, errorText(e));
        co_return std::nullopt;
    }
    if (!answer.is_object()) {
        co_return std::nullopt;
    }
    const auto user = answer.find("user");
    if (user == answer.end() || !user->is_object()) {
        co_return std::nullopt;
    }
    const auto found = user->find(member);
    if (found == user->end() || !found->is_object()) {
        co_return std::nullopt;
    }
    co_return *found;
}

QCoro::Task<void> UserPreferencesRemote::write(Json body, AppSession session) const {
    auto client = client_;
    try {
        auto request =
            client->putJson(QStringLiteral("auth/preferences"), std::move(body), apiCallFor(session));
        co_await std::move(request);
    } catch (const NelvoApiException&) {
        // Offline or refused: dropped on purpose.
    } catch (const std::exception& e) {
        logger_.warning("preferences.write_failed", nullptr, errorText(e));
    }
}

}  // namespace nelvo
