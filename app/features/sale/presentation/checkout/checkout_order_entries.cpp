/*
 * Turns the discount, fees and note of a cart into editable text and back into cart values.
 * Loading fills the entries from the cart, and the getters parse them anew at each call, so
 * half-typed text is never an error: it just yields no discount or fee. The preview puts the
 * parsed values on a copy of the cart, which leaves the real one untouched.
 */
#include "features/sale/presentation/checkout/checkout_order_entries.h"

#include "features/sale/presentation/checkout/checkout_payment_drafts.h"

#include "design_system/controls/number_field_rules.h"

#include <QString>

#include <cmath>

namespace nelvo {

namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

std::string twoDecimals(double value) {
    return QString::number(value, 'f', 2).toStdString();
}

double parseNumberText(const std::string& text) {
    return parsePlainNumber(QString::fromStdString(text)).value_or(0);
}

std::string discountText(const std::optional<CartDiscount>& discount) {
    if (!discount) {
        return "0";
    }
    return discount->type == "percentage" ? twoDecimals(discount->valuePercent)
                                          : minorToText(discount->valueMinor);
}

// Any calculation method other than "percentage" is treated as fixed and takes its text from the
// amount, not the percent.
FeeDraft FeeDraft::fromFee(const CartFee& fee) {
    const bool percentage = fee.calculationMethod == "percentage";
    return FeeDraft{.name = fee.name,
                    .value = percentage ? twoDecimals(fee.percent) : minorToText(fee.amountMinor),
                    .calculationMethod = percentage ? "percentage" : "fixed",
                    .isTaxable = fee.isTaxable};
}

std::optional<CartFee> FeeDraft::toFee() const {
    const std::string feeName = trimmed(name);
    if (feeName.empty()) {
        return std::nullopt;
    }
    if (calculationMethod == "percentage") {
        const double percent = parseNumberText(value);
        if (percent <= 0) {
            return std::nullopt;
        }
        return CartFee{
            .name = feeName, .calculationMethod = "percentage", .percent = percent, .isTaxable = isTaxable};
    }
    // A fixed fee needs at least one minor unit; unreadable text parses to 0 and so drops the fee.
    const std::int64_t amount = parseMoneyTextMinor(value);
    if (amount < 1) {
        return std::nullopt;
    }
    return CartFee{
        .name = feeName, .calculationMethod = "fixed", .amountMinor = amount, .isTaxable = isTaxable};
}

CheckoutOrderEntries CheckoutOrderEntries::fromCart(const PosCart& cart) {
    CheckoutOrderEntries entries;
    entries.note = cart.note.value_or("");
    entries.discountValue = discountText(cart.orderDiscount);
    entries.discountEnabled = cart.orderDiscount.has_value();
    // Without a discount the type starts as "fixed", which matches the "0" that discountText
    // supplies.
    entries.discountType = cart.orderDiscount ? cart.orderDiscount->type : "fixed";
    for (const CartFee& fee : cart.fees) {
        entries.feeDrafts.push_back(FeeDraft::fromFee(fee));
    }
    return entries;
}

std::optional<CartDiscount> CheckoutOrderEntries::orderDiscount(const std::string& discountName) const {
    // Switching the discount off leaves its typed value in place, so it returns when switched on
    // again.
    if (!discountEnabled) {
        return std::nullopt;
    }
    const std::string text = trimmed(discountValue);
    if (discountType == "percentage") {
        const double percent = parseNumberText(text);
        if (percent <= 0) {
            return std::nullopt;
        }
        return CartDiscount{
            .type = "percentage", .valueMinor = 0, .valuePercent = percent, .name = discountName};
    }
    const std::int64_t amount = parseMoneyTextMinor(text);
    if (amount <= 0) {
        return std::nullopt;
    }
    // Any type other than "percentage" is read as money and kept under its own name. The unused
    // value is set to 0, so just one of the two carries the discount.
    return CartDiscount{.type = discountType, .valueMinor = amount, .valuePercent = 0, .name = discountName};
}

// Keeps the order of the rows but skips those that give no fee, so positions here may differ from
// the draft rows: with rows A, blank, B the result is A, B.
std::vector<CartFee> CheckoutOrderEntries::resolvedFees() const {
    std::vector<CartFee> fees;
    for (const FeeDraft& draft : feeDrafts) {
        if (auto fee = draft.toFee()) {
            fees.push_back(std::move(*fee));
        }
    }
    return fees;
}

std::optional<std::string> CheckoutOrderEntries::trimmedNote() const {
    std::string text = trimmed(note);
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

PosCart CheckoutOrderEntries::previewCart(const PosCart& cart, const std::string& discountName) const {
    // Everything not replaced below is carried over, including the totals, which are not priced
    // again here and may not reflect the new discount or fees.
    PosCart preview = cart;
    preview.orderDiscount = orderDiscount(discountName);
    preview.fees = resolvedFees();
    preview.note = trimmedNote();
    return preview;
}

}  // namespace nelvo
