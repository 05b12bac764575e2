#include "features/intelligence/data/intelligence_remote_data_source.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

#include <array>

namespace nelvo {
namespace {

// A request whose every failure (an error answer, a time-out, anything thrown) reads as an empty
// answer, which keeps the cached part. The client logs the failed calls; anything else is logged here.
QCoro::Task<Json> safely(QCoro::Task<Json> request) {
    try {
        Json answer = co_await std::move(request);
        co_return answer;
    } catch (const NelvoApiException&) {
        co_return Json::object();
    } catch (...) {
        static const NelvoLogger logger("IntelligenceRemote");
        logger.warning("intelligence.request_failed", nullptr, errorText(std::current_exception()));
        co_return Json::object();
    }
}

bool hasPayload(const Json& answer) {
    return answer.is_object() && answer.contains("data");
}

const Json& dataOf(const Json& answer) {
    return answer["data"];
}

}  // namespace

TenantIntelligenceState mergeTenantAnswers(const TenantIntelligenceState& cached, const Json& dashboard,
                                           const Json& alerts, const Json& recommendations,
                                           const Json& exchangeRates, const Json& settings,
                                           const Json& backups) {
    TenantIntelligenceState next = cached;
    if (hasPayload(dashboard)) {
        next.dashboard = TenantDashboardSummary::fromApi(objectMember(dashboard, "data"));
    }
    if (hasPayload(alerts)) {
        next.alerts = alertRecordsFrom(dataOf(alerts));
    }
    if (hasPayload(recommendations)) {
        next.recommendations = recommendationRecordsFrom(dataOf(recommendations));
    }
    if (hasPayload(exchangeRates)) {
        next.exchangeRates = exchangeRateRecordsFrom(dataOf(exchangeRates));
    }
    if (hasPayload(settings)) {
        const Json data = objectMember(settings, "data");
        next.settings = objectMember(data, "settings");
        if (const Json* domains = presentJsonMember(data, "domains")) {
            next.settingDomains = settingsDomainRecordsFrom(*domains);
        }
    }
    if (hasPayload(backups)) {
        next.backups = backupRunRecordsFrom(dataOf(backups));
    }
    next.cachedAt = DateTime::now();
    return next;
}

IntelligenceRemoteDataSource::IntelligenceRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceRemoteDataSource::fetchSnapshot(
    ApiCall call, TenantIntelligenceState cached) {
    // Tasks start when created: all six are on the wire before the first is awaited.
    std::array<QCoro::Task<Json>, 6> requests{
        safely(client_->getJson(QStringLiteral("/analytics/dashboard-summary"), call)),
        safely(client_->getJson(QStringLiteral("/alerts"), call)),
        safely(client_->getJson(QStringLiteral("/recommendations"), call)),
        safely(client_->getJson(QStringLiteral("/exchange-rates"), call)),
        safely(client_->getJson(QStringLiteral("/settings/advanced"), call)),
        safely(client_->getJson(QStringLiteral("/backups"), call)),
    };
    std::array<Json, 6> answers;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        answers[i] = co_await std::move(requests[i]);
    }
    co_return mergeTenantAnswers(cached, answers[0], answers[1], answers[2], answers[3], answers[4],
                                 answers[5]);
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
