/*
 * Keeps the terms of one supplier link as editable text and converts them at both ends. fromRecord
 * writes stored numbers with decimalText, copyWith applies edits to a copy, and toPayload trims
 * and parses the texts for the service. Text that cannot be parsed is replaced by null or 0 and
 * not reported, so a caller that wants to warn the user has to check the text before that. The
 * helpers for blank text are also used by the supplier form.
 */
#include "features/operations/domain/supplier_product_link_draft.h"

#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace nelvo {
namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// A decimal integer, with an optional sign; none for anything else.
std::optional<std::int64_t> wholeNumberOf(const std::string& text) {
    // std::from_chars takes a leading minus but no plus, so a plus is removed first: "+7" reads as
    // 7.
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be used up. "12.5" stops at the point and "3 days" at the blank, so
    // both give none, as does a number too large for 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// A finite real number written in decimal or exponent form, with an optional sign; 0 for anything
// else (the service takes no infinities).
double realNumberOf(const std::string& text) {
    // As in wholeNumberOf, a plus has to go before std::from_chars sees the text.
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+') {
        return 0;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns into 0. "1e999" fails
    // as out of range, and "1,5" stops at the comma because the parser takes no account of the
    // locale; both give 0 too.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

}  // namespace

std::optional<std::string> supplierEmptyToNull(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string value = trimmed(*text);
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

Json supplierTextOrNull(const std::optional<std::string>& text) {
    const std::optional<std::string> value = supplierEmptyToNull(text);
    return value ? Json(*value) : Json(nullptr);
}

std::string SupplierProductLinkDraft::decimalText(double value) {
    // Comparing with 0 also catches negative zero, which would otherwise be written "-0".
    if (!std::isfinite(value) || value == 0) {
        return "0";
    }
    std::array<char, 64> buffer{};
    const bool whole = std::trunc(value) == value;
    const bool tiny = !whole && std::fabs(value) < 1e-6;
    // Without a precision argument, to_chars writes the shortest digits that read back as the same
    // value. Fixed form gives "12", "2.5" and "0.00001"; 0.0000025 is below the limit and comes
    // out as "2.5e-06" before the step below shortens it.
    const auto format = tiny ? std::chars_format::scientific : std::chars_format::fixed;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    if (tiny) {
        // "2e-07" reads "2e-7": the exponent without padding zeros.
        const auto exponent = text.find('e');
        if (exponent != std::string::npos) {
            std::size_t digits = exponent + 1;
            if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) {
                ++digits;
            }
            // Stops at the last digit, so an exponent is never left empty. In "2e-07" the index
            // moves past the minus to the 0, which is erased because a 7 follows; "1e-10" has no
            // leading zero and stays as it is.
            while (digits + 1 < text.size() && text[digits] == '0') {
                text.erase(digits, 1);
            }
        }
    }
    return text;
}

SupplierProductLinkDraft SupplierProductLinkDraft::fromRecord(
    const SupplierProductLinkRecord& record, const std::optional<std::string>& fallbackCurrency) {
    SupplierProductLinkDraft draft;
    draft.storeProductId = record.storeProductId;
    draft.storeProductVariantId = record.storeProductVariantId;
    draft.supplierSku = record.supplierSku;
    draft.supplierBarcode = record.supplierBarcode;
    draft.isPreferred = record.isPreferred;
    // No lead time becomes an empty text, which toPayload turns back into null, so an untouched
    // link keeps "none" apart from 0 days.
    draft.leadTimeDaysText = record.leadTimeDays ? std::to_string(*record.leadTimeDays) : std::string();
    draft.minOrderQuantityText = decimalText(record.minOrderQuantity);
    draft.lastPurchaseCostText = decimalText(record.lastPurchaseCost);
    // Only an absent currency takes the fallback; one that is present is kept as stored.
    draft.currencyCode = record.currencyCode ? record.currencyCode : fallbackCurrency;
    return draft;
}

SupplierProductLinkDraft SupplierProductLinkDraft::forProduct(const std::string& productId,
                                                              std::optional<std::string> currency) {
    SupplierProductLinkDraft draft;
    draft.storeProductId = productId;
    // The other fields keep the defaults of the struct, so a new link starts with quantity and
    // cost "0" and an empty lead time.
    draft.currencyCode = std::move(currency);
    return draft;
}

// Works on a copy and leaves this draft as it was. Changes has no product or variant member, so
// the result has the same key() and can replace the old draft under it.
SupplierProductLinkDraft SupplierProductLinkDraft::copyWith(const Changes& changes) const {
    SupplierProductLinkDraft draft = *this;
    if (changes.isPreferred) {
        draft.isPreferred = *changes.isPreferred;
    }
    if (changes.lastPurchaseCostText) {
        draft.lastPurchaseCostText = *changes.lastPurchaseCostText;
    }
    if (changes.leadTimeDaysText) {
        draft.leadTimeDaysText = *changes.leadTimeDaysText;
    }
    if (changes.minOrderQuantityText) {
        draft.minOrderQuantityText = *changes.minOrderQuantityText;
    }
    // The outer optional says whether to change the SKU and the inner one is the new value:
    // leaving the member out keeps the SKU, while giving an inner none clears it.
    if (changes.supplierSku) {
        draft.supplierSku = *changes.supplierSku;
    }
    return draft;
}

Json SupplierProductLinkDraft::toPayload() const {
    Json payload = Json::object();
    payload["store_product_id"] = storeProductId;
    // The ids are sent as they stand, without the trimming that the typed texts get.
    payload["store_product_variant_id"] =
        storeProductVariantId ? Json(*storeProductVariantId) : Json(nullptr);
    payload["supplier_sku"] = supplierTextOrNull(supplierSku);
    payload["supplier_barcode"] = supplierTextOrNull(supplierBarcode);
    payload["is_preferred"] = isPreferred;
    // Trimming comes first because the parsers accept no blanks: " 12 " gives 12, while an empty
    // text gives null.
    const std::optional<std::int64_t> leadTime = wholeNumberOf(trimmed(leadTimeDaysText));
    payload["lead_time_days"] = leadTime ? Json(*leadTime) : Json(nullptr);
    // An emptied quantity or cost field is sent as 0, not null, unlike the lead time above.
    payload["min_order_quantity"] = realNumberOf(trimmed(minOrderQuantityText));
    payload["last_purchase_cost"] = realNumberOf(trimmed(lastPurchaseCostText));
    payload["currency_code"] = supplierTextOrNull(currencyCode);
    return payload;
}

}  // namespace nelvo
