#pragma once

#include "core/json/json.h"
#include "core/network/nelvo_api_client.h"
#include "features/intelligence/domain/models/intelligence_models.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

// The six reads of the tenant snapshot and the save of one settings section.
class IntelligenceRemoteDataSource {
public:
    explicit IntelligenceRemoteDataSource(std::shared_ptr<NelvoApiClient> client);
    virtual ~IntelligenceRemoteDataSource() = default;

    // All six at once; a request that fails leaves its part as cached, and an answer without "data"
    // does too. An answer whose "data" does not decode, or whose list is null, not a list or holds
    // no record, fails the fetch. The overview maps are always the cached ones.
    virtual QCoro::Task<TenantIntelligenceState> fetchSnapshot(ApiCall call, TenantIntelligenceState cached);
    // PUT "/settings/advanced" with {"settings": {section: values}}, nulls included.
    virtual QCoro::Task<void> saveSettingsSection(ApiCall call, std::string section, Json values);

private:
    std::shared_ptr<NelvoApiClient> client_;
};

// The snapshot built from the six answers (dashboard summary, alerts, recommendations, exchange
// rates, advanced settings, backups) over the cached one; an answer that is an empty object (what a
// failed request gives) keeps its cached part.
TenantIntelligenceState mergeTenantAnswers(const TenantIntelligenceState& cached, const Json& dashboard,
                                           const Json& alerts, const Json& recommendations,
                                           const Json& exchangeRates, const Json& settings,
                                           const Json& backups);

}  // namespace nelvo
