#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"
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

    // The six one after the other, each answer read into its part and released before the next is
    // asked for, so a large one is never held beside the others. A request that fails leaves its
    // part as cached, and an answer without "data" does too. An answer whose "data" is null or does
    // not decode, or whose list is not a list or holds no record, fails the fetch. The overview maps
    // are always the cached ones.
    virtual QCoro::Task<TenantIntelligenceState> fetchSnapshot(ApiCall call, TenantIntelligenceState cached);
    // PUT "/settings/advanced" with {"settings": {section: values}}, nulls included.
    virtual QCoro::Task<void> saveSettingsSection(ApiCall call, std::string section, Json values);

private:
    std::shared_ptr<NelvoApiClient> client_;
};

}  // namespace nelvo
