#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_record.h"

#include <QString>

#include <vector>

namespace nelvo {

class AppLocalizations;

// The four figures over the listed suppliers.
struct SupplierListMetrics {
    std::size_t suppliers = 0;
    std::size_t active = 0;
    std::size_t linkedProducts = 0;
    double exposure = 0;

    // A positive total is what the shop owes its suppliers: shown as a warning.
    bool exposureOwed() const { return exposure > 0; }
};
SupplierListMetrics supplierListMetrics(const std::vector<SupplierRecord>& suppliers);

// The first character of the name in upper case, "?" for an empty name.
QString supplierAvatarText(const std::string& name);

// The parts of a product link that apply, joined with " • ": variant, supplier SKU, lead time in
// days and the minimum order as a real number ("MOQ: 6.0").
QString supplierLinkSubtitle(const AppLocalizations& texts, const SupplierProductLinkRecord& link);
// A link's last cost in the link's own currency, else the store's.
QString supplierLinkCostText(const FormatContext& format, const SupplierProductLinkRecord& link);

// "3 linked products • 1 preferred supplier", or the no-links text.
QString supplierLinksSummary(const AppLocalizations& texts, std::size_t links, std::size_t preferred);

// The parts of the card's second line that are present: code, contact, phone, email, tax number.
QStringList supplierContactParts(const SupplierRecord& supplier);

}  // namespace nelvo
