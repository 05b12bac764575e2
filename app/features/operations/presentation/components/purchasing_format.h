#pragma once

#include "core/format/format_context.h"
#include "core/format/number_format.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace nelvo {

class ProviderContainer;

// How the purchasing and transfer screens format: the widget's language and the store's currency.
FormatContext purchasingFormat(const QWidget* widget, ProviderContainer* container);
// An amount in `currency` when it is set, else in the store's.
QString purchasingMoney(const FormatContext& format, double amount,
                        const std::optional<std::string>& currency = std::nullopt);

}  // namespace nelvo
