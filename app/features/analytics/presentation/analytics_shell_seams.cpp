/*
 * Builds the search source that turns loaded exchange rates into searchable records, giving each
 * one a text to match and the fields to show.
 */
#include "features/analytics/presentation/analytics_shell_seams.h"

#include "core/json/json_text.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/shell/shell.h"

namespace nelvo {

// The provider is declared const and decltype keeps that, so the const is removed before the type
// serves as a template argument.
std::shared_ptr<GlobalSearchRecordSource> exchangeRateSearchSource(ProviderContainer& container) {
    using Source = ProviderListSearchSource<std::remove_cv_t<decltype(exchangeRatesProvider)>>;
    return std::make_shared<Source>(
        SearchRecordKind::exchangeRate, container, exchangeRatesProvider,
        [](const ExchangeRateEntry& rate) {
            return QString::fromStdString(rate.baseCurrencyCode) + u' ' +
                   QString::fromStdString(rate.quoteCurrencyCode);
        },
        [](const ExchangeRateEntry& rate) -> SearchRecordFields {
            return {QString::fromStdString(rate.baseCurrencyCode),
                    QString::fromStdString(rate.quoteCurrencyCode),
                    QString::fromStdString(formatDouble(rate.rate))};
        });
}

}  // namespace nelvo
