#include "features/intelligence/data/intelligence_remote_data_source.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/logging/nelvo_logger.h"

#include <memory>

namespace nelvo {
namespace {

using ParsedAnswer = std::shared_ptr<const ParsedJson>;

// A request whose every failure (an error answer, a time-out, anything thrown) reads as an empty
// answer, which keeps the cached part. The client logs the failed calls; anything else is logged here.
QCoro::Task<ParsedAnswer> safely(QCoro::Task<ParsedAnswer> request) {
    try {
        ParsedAnswer answer = co_await std::move(request);
        co_return answer;
    } catch (const NelvoApiException&) {
    } catch (...) {
        static const NelvoLogger logger("IntelligenceRemote");
        logger.warning("intelligence.request_failed", nullptr, errorText(std::current_exception()));
    }
    co_return std::make_shared<const ParsedJson>(ParsedJson::of(Json::object()));
}

// Whether the answer carries its part: a "data" member that is not null.
bool hasPayload(const ParsedJson& answer) {
    return answer.hasMember("data");
}

// The answer's "data" object built (an empty one for null; another kind fails).
Json dataObject(const ParsedJson& answer) {
    return objectMember(Json{{"data", answer.member("data")}}, "data");
}

}  // namespace

IntelligenceRemoteDataSource::IntelligenceRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceRemoteDataSource::fetchSnapshot(
    ApiCall call, TenantIntelligenceState cached) {
    TenantIntelligenceState next = std::move(cached);
    const auto ask = [this, &call](const char* path) {
        return safely(client_->getParsedJson(QString::fromLatin1(path), call));
    };
    // Each answer goes out of scope once its part is read.
    if (const ParsedAnswer answer = co_await ask("/analytics/dashboard-summary"); hasPayload(*answer)) {
        next.dashboard = TenantDashboardSummary::fromApi(dataObject(*answer));
    }
    if (const ParsedAnswer answer = co_await ask("/alerts"); hasPayload(*answer)) {
        next.alerts = decodeListAnswer(*answer, "alerts", AlertRecord::fromApi);
    }
    if (const ParsedAnswer answer = co_await ask("/recommendations"); hasPayload(*answer)) {
        next.recommendations = decodeListAnswer(*answer, "recommendations", RecommendationRecord::fromApi);
    }
    if (const ParsedAnswer answer = co_await ask("/exchange-rates"); hasPayload(*answer)) {
        next.exchangeRates = decodeListAnswer(*answer, "exchange-rates", ExchangeRateRecord::fromApi);
    }
    if (const ParsedAnswer answer = co_await ask("/settings/advanced"); hasPayload(*answer)) {
        const Json data = dataObject(*answer);
        next.settings = objectMember(data, "settings");
        if (const Json* domains = presentJsonMember(data, "domains")) {
            next.settingDomains = settingsDomainRecordsFrom(*domains);
        }
    }
    if (const ParsedAnswer answer = co_await ask("/backups"); hasPayload(*answer)) {
        next.backups = decodeListAnswer(*answer, "backups", BackupRunRecord::fromApi);
    }
    next.cachedAt = DateTime::now();
    co_return next;
}

QCoro::Task<void> IntelligenceRemoteDataSource::saveSettingsSection(ApiCall call, std::string section,
                                                                    Json values) {
    Json sections = Json::object();
    sections[section] = std::move(values);
    QCoro::Task<Json> putting =
        client_->putJson(QStringLiteral("/settings/advanced"), Json{{"settings", std::move(sections)}}, call);
    co_await std::move(putting);
}

}  // namespace nelvo
