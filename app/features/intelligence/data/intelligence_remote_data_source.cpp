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

// One part's answer; every failure reads as an empty answer.
QCoro::Task<ParsedAnswer> ask(NelvoApiClient& client, const char* path, const ApiCall& call) {
    QCoro::Task<ParsedAnswer> reading = client.getParsedJson(QString::fromLatin1(path), call);
    return safely(std::move(reading));
}

// Whether the answer carries its part: a "data" member that is not null.
bool hasPayload(const ParsedJson& answer) {
    return answer.hasMember("data");
}

// The answer's "data" object built (an empty one for null; another kind fails).
Json dataObject(const ParsedJson& answer) {
    return objectMember(Json{{"data", answer.member("data")}}, "data");
}

// One list part into `part` when its answer carries one; the caller awaits it at once, so the
// references stay valid.
template <class R>
QCoro::Task<void> readListPart(NelvoApiClient& client, const char* path, const ApiCall& call,
                               std::vector<R>& part) {
    QCoro::Task<ParsedAnswer> asking = ask(client, path, call);
    const ParsedAnswer answer = co_await std::move(asking);
    if (hasPayload(*answer)) {
        part = decodeListAnswer(*answer, path + 1, R::fromApi);
    }
}

}  // namespace

IntelligenceRemoteDataSource::IntelligenceRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceRemoteDataSource::fetchSnapshot(
    ApiCall call, TenantIntelligenceState cached) {
    TenantIntelligenceState next = std::move(cached);
    // Each answer is released once its part is read, before the next is asked for.
    {
        QCoro::Task<ParsedAnswer> asking = ask(*client_, "/analytics/dashboard-summary", call);
        const ParsedAnswer answer = co_await std::move(asking);
        if (hasPayload(*answer)) {
            next.dashboard = TenantDashboardSummary::fromApi(dataObject(*answer));
        }
    }
    QCoro::Task<void> alerts = readListPart(*client_, "/alerts", call, next.alerts);
    co_await std::move(alerts);
    QCoro::Task<void> recommendations =
        readListPart(*client_, "/recommendations", call, next.recommendations);
    co_await std::move(recommendations);
    QCoro::Task<void> exchangeRates = readListPart(*client_, "/exchange-rates", call, next.exchangeRates);
    co_await std::move(exchangeRates);
    {
        QCoro::Task<ParsedAnswer> asking = ask(*client_, "/settings/advanced", call);
        const ParsedAnswer answer = co_await std::move(asking);
        if (hasPayload(*answer)) {
            const Json data = dataObject(*answer);
            next.settings = objectMember(data, "settings");
            if (const Json* domains = presentJsonMember(data, "domains")) {
                next.settingDomains = settingsDomainRecordsFrom(*domains);
            }
        }
    }
    QCoro::Task<void> backups = readListPart(*client_, "/backups", call, next.backups);
    co_await std::move(backups);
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
