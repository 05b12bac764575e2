#pragma once

#include "core/json/json.h"
#include "core/logging/nelvo_logger.h"
#include "core/session/app_session.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class NelvoApiClient;

// The service copy of the signed-in user's preferences: each record is a member of the user in
// GET "auth/me" ("notification_ui_preferences", "shortcut_preferences"), written with
// PUT "auth/preferences". A call the service did not answer or refused (the client logs it) reads as
// no copy and drops a write; anything else that goes wrong is a fault of this client and is logged
// on `loggerName` before it is dropped the same way.
class UserPreferencesRemote {
public:
    UserPreferencesRemote(std::shared_ptr<NelvoApiClient> client, std::string loggerName);

    // The member's object; none when the user or the member is missing or not an object, or the
    // call failed.
    QCoro::Task<std::optional<Json>> readMember(AppSession session, std::string member) const;

    // The member decoded by `decode` (a `T(const Json&)`); a decoder that throws is logged and
    // reads as no copy.
    template <class T, class Decode>
    QCoro::Task<std::optional<T>> read(AppSession session, std::string member, Decode decode) const {
        std::optional<Json> found;
        {
            auto reading = readMember(std::move(session), member);
            found = co_await std::move(reading);
        }
        if (!found) {
            co_return std::nullopt;
        }
        try {
            co_return decode(*found);
        } catch (const std::exception& e) {
            logger_.warning("preferences.undecodable", Json{{"member", member}}, errorText(e));
            co_return std::nullopt;
        }
    }

    // Best effort: the next save or load brings the service up to date.
    QCoro::Task<void> write(Json body, AppSession session) const;

private:
    std::shared_ptr<NelvoApiClient> client_;
    NelvoLogger logger_;
};

}  // namespace nelvo
