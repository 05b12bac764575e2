/*
 * Turns payment and alert data into what a screen shows: a code becomes an icon, colour and label,
 * a share becomes text, and a list of alerts is cut to its gravest. The functions work
 * independently, keep no state and leave their arguments unchanged.
 */
#include "features/analytics/presentation/payment_method_meta.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace nelvo {

PaymentMethodMeta paymentMethodMeta(const std::string& method, const AppLocalizations& t) {
    if (method == "cash") {
        return {NelvoIconName::receipt, 0xFF059669, t.checkoutCash()};
    }
    if (method == "bank_transfer") {
        return {NelvoIconName::arrowForward, 0xFF2563EB, t.checkoutBankTransfer()};
    }
    if (method == "mobile_money") {
        return {NelvoIconName::devices, 0xFF7C3AED, t.docPaymentMobileMoney()};
    }
    if (method == "card") {
        return {NelvoIconName::key, 0xFF4F46E5, t.docPaymentCard()};
    }
    if (method == "internal_wallet") {
        return {NelvoIconName::lock, 0xFF0891B2, t.checkoutWallet()};
    }
    if (method == "credit") {
        return {NelvoIconName::people, 0xFFD97706, t.checkoutCredit()};
    }
    if (method == "prepaid_balance") {
        return {NelvoIconName::sparkle, 0xFFDB2777, t.checkoutPrepaid()};
    }
    // An unlisted code, matched case-sensitively, keeps its own text as the label, so a new method
    // still shows.
    return {NelvoIconName::circle, 0xFF6B7280, QString::fromStdString(method)};
}

QString paymentShareText(double percentage) {
    return QString::number(percentage, 'f', 1) + QLatin1Char('%');
}

std::vector<OperationalAlert> mostSevereAlerts(const std::vector<OperationalAlert>& alerts,
                                               std::size_t limit) {
    auto rank = [](const OperationalAlert& alert) {
        return alert.severity == "critical" ? 0 : alert.severity == "high" ? 1 : 2;
    };
    std::vector<OperationalAlert> ordered = alerts;
    // The sort has to be stable, or alerts of equal rank could swap: high, critical A, critical B
    // comes out as critical A, critical B, high.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const OperationalAlert& a, const OperationalAlert& b) { return rank(a) < rank(b); });
    if (ordered.size() > limit) {
        ordered.resize(limit);
    }
    return ordered;
}

}  // namespace nelvo
