/*
 * Gives purchasing and transfer screens one way to obtain their format context and to write
 * amounts with an optional currency of their own.
 */
#include "features/operations/presentation/components/purchasing_format.h"

#include "core/state/state.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QWidget>

namespace nelvo {

FormatContext purchasingFormat(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

QString purchasingMoney(const FormatContext& format, double amount,
                        const std::optional<std::string>& currency) {
    MoneyFormatOptions options;
    // An empty code is treated like an unset one, leaving the options at their defaults.
    if (currency && !currency->empty()) {
        options.currencyCode = *currency;
    }
    return formatMoney(format, amount, options);
}

}  // namespace nelvo
