#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/intelligence/data/intelligence_local_data_source.h"
#include "features/intelligence/data/intelligence_remote_data_source.h"

#include <QCoroTask>

#include <coroutine>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AuthLocalDataSource;

// The rules between the cached tenant snapshot and the service: a refresh merges the six answers
// over the cache and writes the result; a failed refresh serves the cache (or fails when there is
// none); a section save sends the section, merges it into the cache and refreshes. Saves of one
// section run one after another, in the order they were asked for.
class IntelligenceRepository {
public:
    IntelligenceRepository(std::shared_ptr<IntelligenceLocalDataSource> local,
                           std::shared_ptr<IntelligenceRemoteDataSource> remote,
                           std::shared_ptr<AuthLocalDataSource> auth);
    virtual ~IntelligenceRepository() = default;

    // The cached snapshot of the stored session's tenant (empty without a session).
    QCoro::Task<TenantIntelligenceState> snapshot();
    // With `session`, else the stored one; none gives the empty snapshot without reading the cache.
    QCoro::Task<TenantIntelligenceState> refresh(std::optional<AppSession> session = std::nullopt);
    // Fails with "No authenticated session is available." without a stored session, and with the
    // service's error when the PUT fails (the cache then stays as it was).
    QCoro::Task<TenantIntelligenceState> saveSettingsSection(std::string section, Json values);

private:
    // A turn per section: one save of a section at a time.
    struct SectionTurns {
        struct Queue {
            bool busy = false;
            std::deque<std::coroutine_handle<>> waiting;
        };
        std::map<std::string, Queue> queues;
    };
    QCoro::Task<TenantIntelligenceState> saveInTurn(AppSession session, std::string section, Json values);

    std::shared_ptr<IntelligenceLocalDataSource> local_;
    std::shared_ptr<IntelligenceRemoteDataSource> remote_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    std::shared_ptr<SectionTurns> turns_ = std::make_shared<SectionTurns>();
};

}  // namespace nelvo
