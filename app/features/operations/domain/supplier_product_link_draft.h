#pragma once

#include "core/json/json.h"
#include "features/operations/domain/supplier_record.h"

#include <compare>
#include <optional>
#include <string>

namespace nelvo {

// What tells two links of one supplier apart: the product and, for a stored link of a variant,
// the variant. Two variant links of one product are two links.
struct SupplierLinkKey {
    std::string productId{};
    std::optional<std::string> variantId{};

    auto operator<=>(const SupplierLinkKey&) const = default;
    bool operator==(const SupplierLinkKey&) const = default;
};

// One supplier-product link while a supplier is edited: the terms as the user typed them, turned
// into the service's link object only when the supplier is saved.
struct SupplierProductLinkDraft {
    std::string storeProductId{};
    std::optional<std::string> storeProductVariantId{};
    std::optional<std::string> supplierSku{};
    std::optional<std::string> supplierBarcode{};
    bool isPreferred = false;
    std::string leadTimeDaysText{};
    std::string minOrderQuantityText = "0";
    std::string lastPurchaseCostText = "0";
    std::optional<std::string> currencyCode{};

    // The stored link as editable texts; a link without a currency takes `fallbackCurrency`.
    static SupplierProductLinkDraft fromRecord(const SupplierProductLinkRecord& record,
                                               const std::optional<std::string>& fallbackCurrency);
    // A new link of a product picked on the assignment page: no variant, no codes, no terms.
    static SupplierProductLinkDraft forProduct(const std::string& productId,
                                               std::optional<std::string> currency);

    // Each given member replaces its field; `supplierSku` may be replaced by none.
    struct Changes {
        std::optional<bool> isPreferred{};
        std::optional<std::string> lastPurchaseCostText{};
        std::optional<std::string> leadTimeDaysText{};
        std::optional<std::string> minOrderQuantityText{};
        std::optional<std::optional<std::string>> supplierSku{};
    };
    SupplierProductLinkDraft copyWith(const Changes& changes) const;

    SupplierLinkKey key() const { return {storeProductId, storeProductVariantId}; }

    // The link object of the supplier body, its members in the service's order. Texts that do not
    // read as numbers give a null lead time and a 0 quantity or cost.
    Json toPayload() const;

    // A whole number without a decimal point ("12"); else the shortest text that reads back as the
    // same number ("2.5"), in exponent form only below 0.000001 ("1e-7").
    static std::string decimalText(double value);

    bool operator==(const SupplierProductLinkDraft&) const = default;
};

// The text without surrounding blanks, or none when nothing remains.
std::optional<std::string> supplierEmptyToNull(const std::optional<std::string>& text);
// An empty-to-null text as JSON: the trimmed text, or null.
Json supplierTextOrNull(const std::optional<std::string>& text);

}  // namespace nelvo
