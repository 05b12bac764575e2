#pragma once

#include "core/json/json.h"
#include "features/operations/domain/supplier_product_link_draft.h"
#include "features/operations/domain/supplier_record.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The texts of the supplier editor's fields as typed, and its active switch.
struct SupplierEditorFields {
    std::string name{};
    std::string supplierCode{};
    std::string companyName{};
    std::string contactPerson{};
    std::string phone{};
    std::string email{};
    std::string address{};
    std::string taxNumber{};
    std::string defaultCurrency{};
    std::string notes{};
    bool isActive = true;

    // The supplier's values, absent ones empty; a supplier without a currency (or no supplier)
    // takes `defaultCurrency`.
    static SupplierEditorFields of(const std::optional<SupplierRecord>& supplier,
                                   const std::string& defaultCurrency);
    bool operator==(const SupplierEditorFields&) const = default;
};

// The currency new suppliers and links start with: the store's configured currency (which falls
// back to the signed-in store's), else "USD", in upper case.
std::string supplierDefaultCurrency(const std::optional<std::string>& storeCurrency);

// A supplier's links while it is edited, one per product and variant: a later link of the same
// product and variant replaces the earlier one.
using SupplierLinkDrafts = std::map<SupplierLinkKey, SupplierProductLinkDraft>;

SupplierLinkDrafts supplierLinkDraftsOf(const std::optional<SupplierRecord>& supplier,
                                        const std::string& defaultCurrency);
SupplierLinkDrafts supplierLinkDraftsFrom(const std::vector<SupplierProductLinkDraft>& drafts);

// The links in the order the editor shows and sends them: by the lower-cased name of the product
// (`productName` gives none for a product outside the catalogue, which then sorts by its id),
// compared by code units.
using SupplierProductNameLookup = std::function<std::optional<std::string>(const std::string& productId)>;
std::vector<SupplierProductLinkDraft> sortedSupplierLinkDrafts(const SupplierLinkDrafts& drafts,
                                                               const SupplierProductNameLookup& productName);

// The chips of the links card: at most six names, then "+" and the number of the others.
std::vector<std::string> supplierLinkChipTexts(const std::vector<std::string>& sortedNames);

// The supplier body: its twelve members in the service's order; blank texts are sent as null.
Json supplierEditorBody(const SupplierEditorFields& fields,
                        const std::vector<SupplierProductLinkDraft>& links);

}  // namespace nelvo
