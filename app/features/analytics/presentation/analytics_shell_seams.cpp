#include "features/analytics/presentation/analytics_shell_seams.h"

#include "core/json/json_text.h"
#include "core/state/state.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"

namespace nelvo {
namespace {

class ExchangeRateSearchSource final : public GlobalSearchRecordSource {
public:
    explicit ExchangeRateSearchSource(ProviderContainer& container) : container_(container) {}

    SearchRecordKind kind() const override { return SearchRecordKind::exchangeRate; }

    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override {
        std::vector<SearchRecordFields> found;
        if (limit <= 0 || container_.isDisposed()) {
            co_return found;
        }
        std::vector<ExchangeRateEntry> rates;
        try {
            QCoro::Task<std::vector<ExchangeRateEntry>> reading = container_.future(exchangeRatesProvider);
            rates = co_await std::move(reading);
        } catch (...) {
            co_return found;
        }
        for (const ExchangeRateEntry& rate : rates) {
            const QString base = QString::fromStdString(rate.baseCurrencyCode);
            const QString quote = QString::fromStdString(rate.quoteCurrencyCode);
            if (query.isEmpty() || (base + u' ' + quote).toLower().contains(query)) {
                found.push_back({base, quote, QString::fromStdString(formatDouble(rate.rate))});
                if (int(found.size()) == limit) {
                    break;
                }
            }
        }
        co_return found;
    }

private:
    ProviderContainer& container_;
};

}  // namespace

std::shared_ptr<GlobalSearchRecordSource> exchangeRateSearchSource(ProviderContainer& container) {
    return std::make_shared<ExchangeRateSearchSource>(container);
}

}  // namespace nelvo
