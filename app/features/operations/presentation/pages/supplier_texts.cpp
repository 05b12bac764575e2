/*
 * Turns supplier records into the totals and short strings that supplier views show. The functions
 * keep no state and read only their arguments, so they can be called in any order. Optional text
 * is used only when it is set and not empty, so a missing field leaves no stray separator in a
 * joined line.
 */
#include "features/operations/presentation/pages/supplier_texts.h"

#include "core/format/number_format.h"
#include "core/text/shortest_real_text.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

// Nothing is trimmed here, so text made only of spaces still counts as present.
bool present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

// Inactive suppliers still add their links and balance, and a negative balance lowers the total:
// 120 and -20 give an exposure of 100. An empty list gives zero in all four figures.
SupplierListMetrics supplierListMetrics(const std::vector<SupplierRecord>& suppliers) {
    SupplierListMetrics metrics;
    metrics.suppliers = suppliers.size();
    for (const SupplierRecord& supplier : suppliers) {
        metrics.active += supplier.isActive ? 1 : 0;
        metrics.linkedProducts += supplier.productLinks.size();
        metrics.exposure += supplier.balance;
    }
    return metrics;
}

QString supplierAvatarText(const std::string& name) {
    const QString text = QString::fromStdString(name);
    if (text.isEmpty()) {
        return QStringLiteral("?");
    }
    // One character, also when it lies outside the basic plane.
    const qsizetype length = text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1;
    // A leading high surrogate means the character takes two UTF-16 units; cutting after one would
    // leave half a character.
    return text.left(length).toUpper();
}

QString supplierLinkSubtitle(const AppLocalizations& texts, const SupplierProductLinkRecord& link) {
    QStringList parts;
    if (present(link.variantName)) {
        parts << QString::fromStdString(*link.variantName);
    }
    if (present(link.supplierSku)) {
        parts << QString::fromStdString(*link.supplierSku);
    }
    // Only the presence of the lead time is tested, so 0 days is still shown, while a minimum
    // order has to be above zero to appear.
    if (link.leadTimeDays) {
        parts << QString::number(*link.leadTimeDays) + u' ' + texts.suppliersDays();
    }
    if (link.minOrderQuantity > 0) {
        parts << QStringLiteral("MOQ: ") + shortestRealText(link.minOrderQuantity);
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

QString supplierLinkCostText(const FormatContext& format, const SupplierProductLinkRecord& link) {
    MoneyFormatOptions options;
    if (present(link.currencyCode)) {
        options.currencyCode = QString::fromStdString(*link.currencyCode).trimmed().toStdString();
    }
    return formatMoney(format, link.lastPurchaseCost, options);
}

QString supplierLinksSummary(const AppLocalizations& texts, std::size_t links, std::size_t preferred) {
    if (links == 0) {
        return texts.suppliersNoLinks();
    }
    // Only the link count selects the no-links text: 3 links with none preferred still print a 0
    // for the preferred part.
    return QString::number(qulonglong(links)) + u' ' + texts.suppliersLinkedProducts().toLower() +
           QStringLiteral(" \u2022 ") + QString::number(qulonglong(preferred)) + u' ' +
           texts.suppliersPreferred().toLower();
}

QStringList supplierContactParts(const SupplierRecord& supplier) {
    QStringList parts;
    // The loop walks pointers to the optionals, so absent values are skipped without copying them,
    // and the order here is the display order.
    for (const auto* value : {&supplier.supplierCode, &supplier.contactPerson, &supplier.phone,
                              &supplier.email, &supplier.taxNumber}) {
        if (present(*value)) {
            parts << QString::fromStdString(**value);
        }
    }
    return parts;
}

}  // namespace nelvo
