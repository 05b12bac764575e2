/*
 * Fetches analytics figures, alerts and exchange rates over the API and turns the JSON answers
 * into domain types. Each request method of the data source first awaits a fresh ApiCall made from
 * the auth source, then sends its request, then decodes the answer. The repository forwards its
 * calls to the data source and lets results and exceptions through unchanged, and two providers at
 * the end wire these objects together. The methods are coroutines that use members after
 * suspending, so the data source must stay alive until its tasks finish.
 */
#include "features/analytics/data/analytics_remote_data_source.h"

#include "core/json/json_api_rules.h"
#include "core/json/json_decode_error.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "features/auth/auth.h"

#include <array>
#include <exception>

namespace nelvo {
namespace {

// The outcome of one request, held as a value. A null failure means answer holds the result;
// otherwise answer is just a default Json and must not be decoded.
struct SettledAnswer {
    Json answer;
    std::exception_ptr failure;
};

// Turns an exception from the request into data, so awaiting the returned task does not throw that
// exception. This lets fetchSnapshot wait for all its requests even when an early one fails.
QCoro::Task<SettledAnswer> settle(QCoro::Task<Json> request) {
    try {
        Json answer = co_await std::move(request);
        co_return SettledAnswer{std::move(answer), nullptr};
    } catch (...) {
        co_return SettledAnswer{Json(), std::current_exception()};
    }
}

// The period goes into the query as it was given, with no check here of its value.
Json periodQuery(const std::string& period) {
    Json query = Json::object();
    query["period"] = period;
    return query;
}

// Tells two bad answers apart. An answer that is not an object, has no "data" or has a null there,
// such as {"data": null}, is reported as missing; {"data": []} is reported as not being an object.
// The object test comes first in the second condition so that data is dereferenced only when it
// points at a member.
ExchangeRateEntry entryFromRequiredData(const Json& answer) {
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (!answer.is_object() || data == answer.end() || data->is_null()) {
        throw JsonDecodeError("data", "is missing");
    }
    if (!data->is_object()) {
        throw JsonDecodeError("data", "must be an object");
    }
    return ExchangeRateEntry::fromJson(*data);
}

// Used by both update and delete, so the two address a rate by the same path.
QString ratePath(const std::string& id) {
    return apiPath(u"/exchange-rates/{}", {QString::fromStdString(id)});
}

}  // namespace

AnalyticsRemoteDataSource::AnalyticsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                     std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

// Loads the five parts of the overview together and gives either a complete snapshot or an
// exception, never a partly filled one. The parameters of these coroutines are taken by value
// because the caller's own strings may be gone by the time the body resumes.
QCoro::Task<AnalyticsSnapshot> AnalyticsRemoteDataSource::fetchSnapshot(std::string period) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    // The five requests share this one ApiCall, so they all go out with the same session data.
    const ApiCall call = co_await std::move(reading);
    // Tasks start when created: all five are on the wire before the first is awaited.
    std::array<QCoro::Task<SettledAnswer>, 5> requests{
        settle(client_->getJson(QStringLiteral("/analytics/dashboard-summary"), call)),
        settle(client_->getJson(QStringLiteral("/analytics/sales-overview"), call, periodQuery(period))),
        settle(client_->getJson(QStringLiteral("/analytics/inventory-overview"), call)),
        settle(client_->getJson(QStringLiteral("/analytics/customer-balances"), call)),
        settle(client_->getJson(QStringLiteral("/analytics/purchasing-overview"), call, periodQuery(period))),
    };
    std::array<Json, 5> answers;
    std::exception_ptr firstFailure;
    // Awaits in list order, whatever order the answers arrive in. If requests 1 and 3 both fail,
    // the failure of 1 is kept even if 3 failed earlier, and it is thrown only after all five have
    // settled, so none is still running when the caller sees the error.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SettledAnswer settled = co_await std::move(requests[i]);
        if (settled.failure && !firstFailure) {
            firstFailure = settled.failure;
        }
        answers[i] = std::move(settled.answer);
    }
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
    AnalyticsSnapshot snapshot;
    // The indexes follow the order of the requests array above. Reordering that list without
    // changing these lines would feed an answer to the wrong decoder.
    snapshot.summary = DashboardSummary::fromJson(json_api::strict::objectMember(answers[0], "data"));
    snapshot.sales = SalesOverview::fromJson(json_api::strict::objectMember(answers[1], "data"));
    snapshot.inventory = InventoryOverview::fromJson(json_api::strict::objectMember(answers[2], "data"));
    snapshot.customers = CustomerOverview::fromJson(json_api::strict::objectMember(answers[3], "data"));
    snapshot.purchasing = PurchasingOverview::fromJson(json_api::strict::objectMember(answers[4], "data"));
    // Taken after all parts have been decoded, so it marks the end of the load and not its start.
    snapshot.fetchedAt = DateTime::now();
    co_return snapshot;
}

QCoro::Task<PaymentBreakdown> AnalyticsRemoteDataSource::fetchPaymentBreakdown(std::string period,
                                                                               std::optional<QDate> start,
                                                                               std::optional<QDate> end) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    Json query = periodQuery(period);
    // The two bounds are independent: either may be given alone, and an absent one leaves its key
    // out of the query instead of sending null. Dates are written as yyyy-MM-dd.
    if (start) {
        query["start_date"] = start->toString(Qt::ISODate).toStdString();
    }
    if (end) {
        query["end_date"] = end->toString(Qt::ISODate).toStdString();
    }
    QCoro::Task<Json> getting =
        client_->getJson(QStringLiteral("/analytics/payment-breakdown"), call, std::move(query));
    const Json answer = co_await std::move(getting);
    co_return PaymentBreakdown::fromJson(json_api::strict::objectMember(answer, "data"));
}

// Asks for active alerts only, with a page size of 30, and sends no request for a further page.
QCoro::Task<std::vector<OperationalAlert>> AnalyticsRemoteDataSource::fetchAlerts() {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    Json query = Json::object();
    query["status"] = "active";
    query["per_page"] = 30;
    QCoro::Task<std::shared_ptr<const ParsedJson>> getting =
        client_->getParsedJson(QStringLiteral("/alerts"), call, std::move(query));
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(getting);
    // The local shared pointer keeps the parsed document alive while the alerts are read out of it
    // by reference.
    co_return operationalAlertsFromAnswer(*answer);
}

// The product is named in the path and the period in the query, so the same product can be asked
// about for different periods.
QCoro::Task<ProductAnalyticsSnapshot> AnalyticsRemoteDataSource::fetchProductAnalytics(std::string productId,
                                                                                       std::string period) {
    const QString path = apiPath(u"/analytics/products/{}", {QString::fromStdString(productId)});
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> getting = client_->getJson(path, call, periodQuery(period));
    const Json answer = co_await std::move(getting);
    co_return ProductAnalyticsSnapshot::fromJson(json_api::strict::objectMember(answer, "data"));
}

QCoro::Task<std::vector<ExchangeRateEntry>> AnalyticsRemoteDataSource::fetchExchangeRates() {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    Json query = Json::object();
    // A single request with a page size of 50 is made; the list returned is what that one answer
    // holds.
    query["per_page"] = 50;
    QCoro::Task<std::shared_ptr<const ParsedJson>> getting =
        client_->getParsedJson(QStringLiteral("/exchange-rates"), call, std::move(query));
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(getting);
    co_return exchangeRatesFromAnswer(*answer);
}

// The entry returned is decoded from the server's answer, not from the body that was sent, so
// callers should go on with the returned one. An answer without a usable "data" object throws
// JsonDecodeError.
QCoro::Task<ExchangeRateEntry> AnalyticsRemoteDataSource::createExchangeRate(Json body) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> posting = client_->postJson(QStringLiteral("/exchange-rates"), std::move(body), call);
    const Json answer = co_await std::move(posting);
    co_return entryFromRequiredData(answer);
}

// Sends the body with PUT to the path of this id and, as with creation, returns the entry the
// server answers with.
QCoro::Task<ExchangeRateEntry> AnalyticsRemoteDataSource::updateExchangeRate(std::string id, Json body) {
    const QString path = ratePath(id);
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> putting = client_->putJson(path, std::move(body), call);
    const Json answer = co_await std::move(putting);
    co_return entryFromRequiredData(answer);
}

QCoro::Task<void> AnalyticsRemoteDataSource::deleteExchangeRate(std::string id) {
    const QString path = ratePath(id);
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> deleting = client_->deleteJson(path, call);
    // The answer is dropped, but the await is still needed: it makes this task end only after the
    // request does, and it passes a failed request on to the caller as an exception.
    co_await std::move(deleting);
}

QCoro::Task<ExchangeRateEntry> AnalyticsRemoteDataSource::setDefaultExchangeRate(std::string id) {
    const QString path = apiPath(u"/exchange-rates/{}/default", {QString::fromStdString(id)});
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    // No fields are passed along; the path alone says which rate is to become the default.
    QCoro::Task<Json> patching = client_->patchJson(path, nullptr, call);
    const Json answer = co_await std::move(patching);
    co_return ExchangeRateEntry::fromJson(json_api::strict::objectMember(answer, "data"));
}

// Like the other repository methods, this moves its arguments on, starts the data source's task
// and awaits it. Nothing is cached or retried here, so each call leads to a new load.
QCoro::Task<AnalyticsSnapshot> AnalyticsRepository::fetchSnapshot(std::string period) {
    QCoro::Task<AnalyticsSnapshot> fetching = remote_->fetchSnapshot(std::move(period));
    co_return co_await std::move(fetching);
}

QCoro::Task<PaymentBreakdown> AnalyticsRepository::fetchPaymentBreakdown(std::string period,
                                                                         std::optional<QDate> start,
                                                                         std::optional<QDate> end) {
    // The period is moved because the string is not needed again; the two optional dates are small
    // and simply copied.
    QCoro::Task<PaymentBreakdown> fetching = remote_->fetchPaymentBreakdown(std::move(period), start, end);
    co_return co_await std::move(fetching);
}

QCoro::Task<std::vector<OperationalAlert>> AnalyticsRepository::fetchAlerts() {
    QCoro::Task<std::vector<OperationalAlert>> fetching = remote_->fetchAlerts();
    co_return co_await std::move(fetching);
}

QCoro::Task<ProductAnalyticsSnapshot> AnalyticsRepository::fetchProductAnalytics(std::string productId,
                                                                                 std::string period) {
    QCoro::Task<ProductAnalyticsSnapshot> fetching =
        remote_->fetchProductAnalytics(std::move(productId), std::move(period));
    co_return co_await std::move(fetching);
}

QCoro::Task<std::vector<ExchangeRateEntry>> AnalyticsRepository::fetchExchangeRates() {
    QCoro::Task<std::vector<ExchangeRateEntry>> fetching = remote_->fetchExchangeRates();
    co_return co_await std::move(fetching);
}

QCoro::Task<ExchangeRateEntry> AnalyticsRepository::createExchangeRate(Json body) {
    QCoro::Task<ExchangeRateEntry> creating = remote_->createExchangeRate(std::move(body));
    co_return co_await std::move(creating);
}

QCoro::Task<ExchangeRateEntry> AnalyticsRepository::updateExchangeRate(std::string id, Json body) {
    QCoro::Task<ExchangeRateEntry> updating = remote_->updateExchangeRate(std::move(id), std::move(body));
    co_return co_await std::move(updating);
}

// There is no value to return, so finishing without an exception is the only sign of success.
QCoro::Task<void> AnalyticsRepository::deleteExchangeRate(std::string id) {
    QCoro::Task<void> deleting = remote_->deleteExchangeRate(std::move(id));
    co_await std::move(deleting);
}

QCoro::Task<ExchangeRateEntry> AnalyticsRepository::setDefaultExchangeRate(std::string id) {
    QCoro::Task<ExchangeRateEntry> setting = remote_->setDefaultExchangeRate(std::move(id));
    co_return co_await std::move(setting);
}

// Builds the data source from the shared API client and the auth source, the two things its
// methods need.
const Provider<std::shared_ptr<AnalyticsRemoteDataSource>> analyticsRemoteDataSourceProvider{
    "analyticsRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<AnalyticsRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                           ref.read(authLocalDataSourceProvider));
    }};

// The repository receives the data source from the provider above instead of creating one of its
// own.
const Provider<std::shared_ptr<AnalyticsRepository>> analyticsRepositoryProvider{
    "analyticsRepositoryProvider", [](Ref& ref) {
        return std::make_shared<AnalyticsRepository>(ref.read(analyticsRemoteDataSourceProvider));
    }};

}  // namespace nelvo
