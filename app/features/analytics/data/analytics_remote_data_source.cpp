#include "features/analytics/data/analytics_remote_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/logging/nelvo_logger.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/session_api_call.h"

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("AnalyticsRepository");
    return instance;
}

}  // namespace

AnalyticsRemoteDataSource::AnalyticsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                     std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

QCoro::Task<ProductAnalyticsSnapshot> AnalyticsRemoteDataSource::fetchProductAnalytics(std::string productId,
                                                                                       std::string period) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    Json query = Json::object();
    query["period"] = period;
    const QString path = apiPath(u"/analytics/products/{}", {QString::fromStdString(productId)});
    QCoro::Task<Json> getting = client_->getJson(path, call, std::move(query));
    const Json answer = co_await std::move(getting);
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (!answer.is_object() || data == answer.end() || data->is_null()) {
        co_return ProductAnalyticsSnapshot::fromJson(Json::object());
    }
    if (!data->is_object()) {
        throw JsonDecodeError("data", "an object");
    }
    co_return ProductAnalyticsSnapshot::fromJson(*data);
}

QCoro::Task<std::vector<ExchangeRateEntry>> AnalyticsRemoteDataSource::fetchExchangeRates() {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    Json query = Json::object();
    query["per_page"] = 50;
    QCoro::Task<Json> getting = client_->getJson(QStringLiteral("/exchange-rates"), call, std::move(query));
    const Json answer = co_await std::move(getting);
    co_return exchangeRatesFromAnswer(answer);
}

QCoro::Task<std::vector<ExchangeRateEntry>> AnalyticsRepository::fetchExchangeRates() {
    QCoro::Task<std::vector<ExchangeRateEntry>> fetching = remote_->fetchExchangeRates();
    co_return co_await std::move(fetching);
}

QCoro::Task<ProductAnalyticsSnapshot> AnalyticsRepository::fetchProductAnalytics(std::string productId,
                                                                                 std::string period) {
    QCoro::Task<ProductAnalyticsSnapshot> fetching =
        remote_->fetchProductAnalytics(std::move(productId), std::move(period));
    co_return co_await std::move(fetching);
}

QString providerArgumentText(const ProductAnalyticsKey& key) {
    return QString::fromStdString(key.period) + QLatin1Char(',') + QString::fromStdString(key.productId);
}

const Provider<std::shared_ptr<AnalyticsRepository>> analyticsRepositoryProvider{
    "analyticsRepositoryProvider", [](Ref& ref) {
        return std::make_shared<AnalyticsRepository>(std::make_shared<AnalyticsRemoteDataSource>(
            ref.read(nelvoApiClientProvider), ref.read(authLocalDataSourceProvider)));
    }};

const Family<FutureProvider<ProductAnalyticsSnapshot>, ProductAnalyticsKey> productAnalyticsProvider{
    "productAnalyticsProvider",
    [](Ref& ref, ProductAnalyticsKey key) -> QCoro::Task<ProductAnalyticsSnapshot> {
        const auto repository = ref.read(analyticsRepositoryProvider);
        QCoro::Task<ProductAnalyticsSnapshot> fetching =
            repository->fetchProductAnalytics(std::move(key.productId), std::move(key.period));
        co_return co_await std::move(fetching);
    }};

const FutureProvider<std::vector<ExchangeRateEntry>> exchangeRatesProvider{
    "exchangeRatesProvider", [](Ref& ref) -> QCoro::Task<std::vector<ExchangeRateEntry>> {
        const auto repository = ref.read(analyticsRepositoryProvider);
        std::vector<ExchangeRateEntry> entries;
        try {
            QCoro::Task<std::vector<ExchangeRateEntry>> fetching = repository->fetchExchangeRates();
            entries = co_await std::move(fetching);
        } catch (const std::exception& error) {
            logger().warning("analytics.exchange_rates_failed", Json::object(), std::string(error.what()));
        }
        co_return entries;
    }};

}  // namespace nelvo
