#include "features/intelligence/data/intelligence_remote_data_source.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_rules.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/logging/nelvo_logger.h"
#include "core/network/service_answer.h"

#include <memory>
#include <optional>
#include <vector>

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

// Whether the answer carries its part: a "data" member, null included. An answer without one (a
// failed request reads as such too) keeps the cached part; a null or ill-typed one fails the fetch.
bool hasPayload(const ParsedJson& answer) {
    return answer.containsMember("data");
}

// Asks for one part and reads it from its answer, which is released once the part is read; an
// answer without a payload gives nothing.
template <class Part, class Read>
QCoro::Task<std::optional<Part>> readPart(NelvoApiClient& client, const char* path, ApiCall call, Read read) {
    QCoro::Task<ParsedAnswer> asking = ask(client, path, call);
    const ParsedAnswer answer = co_await std::move(asking);
    if (!hasPayload(*answer)) {
        co_return std::nullopt;
    }
    co_return read(*answer);
}

// A list part: the records of its answer's "data" list.
template <class R>
QCoro::Task<std::optional<std::vector<R>>> readListPart(NelvoApiClient& client, const char* path,
                                                        ApiCall call) {
    return readPart<std::vector<R>>(client, path, std::move(call), [path](const ParsedJson& answer) {
        return decodeListAnswer(answer, path + 1, R::fromApi);
    });
}

// The settings sections and, when the answer names them, the settings domains.
struct SettingsPart {
    Json settings;
    std::optional<std::vector<SettingsDomainRecord>> domains;
};

SettingsPart settingsOf(const ParsedJson& answer) {
    const Json data = dataObject(answer);
    SettingsPart part{json_api::strict::objectMember(data, "settings"), std::nullopt};
    if (const Json* domains = presentJsonMember(data, "domains")) {
        part.domains = settingsDomainRecordsFrom(*domains);
    }
    return part;
}

TenantDashboardSummary dashboardOf(const ParsedJson& answer) {
    return TenantDashboardSummary::fromApi(dataObject(answer));
}

// Awaits one part and takes it into `into` when its answer carried one.
template <class Part>
QCoro::Task<void> take(QCoro::Task<std::optional<Part>> reading, Part& into) {
    std::optional<Part> part = co_await std::move(reading);
    if (part) {
        into = std::move(*part);
    }
}

}  // namespace

IntelligenceRemoteDataSource::IntelligenceRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceRemoteDataSource::fetchSnapshot(
    ApiCall call, TenantIntelligenceState cached) {
    NelvoApiClient& client = *client_;
    TenantIntelligenceState next = std::move(cached);
    SettingsPart settings{next.settings, std::nullopt};
    // One after the other: six large answers asked for at once arrive, and are held, at once. The
    // first part that fails ends the fetch.
    co_await take(readPart<TenantDashboardSummary>(client, "/analytics/dashboard-summary", call, dashboardOf),
                  next.dashboard);
    co_await take(readListPart<AlertRecord>(client, "/alerts", call), next.alerts);
    co_await take(readListPart<RecommendationRecord>(client, "/recommendations", call), next.recommendations);
    co_await take(readListPart<ExchangeRateRecord>(client, "/exchange-rates", call), next.exchangeRates);
    co_await take(readPart<SettingsPart>(client, "/settings/advanced", call, settingsOf), settings);
    co_await take(readListPart<BackupRunRecord>(client, "/backups", call), next.backups);
    next.settings = std::move(settings.settings);
    if (settings.domains) {
        next.settingDomains = std::move(*settings.domains);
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
