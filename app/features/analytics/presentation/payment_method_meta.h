#pragma once

#include "design_system/icons/nelvo_icons.h"
#include "features/analytics/domain/analytics_models.h"

#include <QRgb>
#include <QString>

#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;

// How a payment method code is shown: a known code has its catalogue label, colour and icon; any
// other code shows as itself in grey.
struct PaymentMethodMeta {
    NelvoIconName icon = NelvoIconName::circle;
    QRgb colour = 0xFF6B7280;
    QString label;
};
PaymentMethodMeta paymentMethodMeta(const std::string& method, const AppLocalizations& t);

// One decimal and "%": 45.26 reads "45.3%".
QString paymentShareText(double percentage);

// At most `limit` alerts, critical first, then high, then the rest, each rank in the service's order.
std::vector<OperationalAlert> mostSevereAlerts(const std::vector<OperationalAlert>& alerts,
                                               std::size_t limit = 3);

}  // namespace nelvo
