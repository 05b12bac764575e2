/*
 * Builds the JSON document of a sale from a cart, its payments and its settled totals.
 * buildSalePayload settles which default tax profile applies, then gives lines, fees, discounts,
 * payments and totals to small helpers that each return their own piece. Those helpers write null
 * for a value that is missing, and one compactMap pass at the end removes these members, so no
 * helper has to decide whether a member appears. Nothing is repriced and no state is kept: prices
 * and totals leave as the inputs hold them.
 */
#include "features/sale/data/repositories/sale_payload_builder.h"

#include "core/money/money_minor.h"
#include "features/products/products.h"

#include <utility>

namespace nelvo {
namespace {

// 1250 becomes 12.5. The result is a Json rather than a double so that it can stand opposite
// Json(nullptr) in the conditional expressions below.
Json major(std::int64_t minor) {
    return MoneyMinor(minor).toDouble();
}

// An empty text still counts as a value here: it is written as "" and outlives compactMap. Use
// named() first where empty has to mean missing.
Json optionalText(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// A text that names nothing when it is missing or empty.
std::optional<std::string> named(const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        return value;
    }
    return std::nullopt;
}

// The match is exact, so any other spelling, even "Percentage", is treated as a fixed amount.
// Discount types and fee calculation methods share this test.
bool isPercentage(std::string_view type) {
    return type == "percentage";
}

Json discountValue(const CartDiscount& discount) {
    // A percentage goes out unscaled, 10 as 10, while a fixed discount of 250 minor units goes out
    // as 2.5.
    return isPercentage(discount.type) ? Json(discount.valuePercent) : major(discount.valueMinor);
}

Json orderDiscountPayload(const std::optional<CartDiscount>& discount) {
    if (!discount) {
        return nullptr;
    }
    Json out = Json::object();
    out["type"] = discount->type;
    out["value"] = discountValue(*discount);
    out["name"] = optionalText(discount->name);
    return out;
}

Json feesPayload(const std::vector<CartFee>& fees, const std::optional<PosTaxProfile>& defaultProfile) {
    Json out = Json::array();
    for (const CartFee& fee : fees) {
        Json item = Json::object();
        item["name"] = fee.name;
        item["type"] = fee.calculationMethod;
        item["value"] = isPercentage(fee.calculationMethod) ? Json(fee.percent) : major(fee.amountMinor);
        item["is_taxable"] = fee.isTaxable;
        // A taxable fee without a default profile keeps is_taxable true but loses this member,
        // because the null is dropped at the end.
        item["tax_profile_id"] = fee.isTaxable && defaultProfile ? Json(defaultProfile->id) : Json(nullptr);
        out.push_back(std::move(item));
    }
    return out;
}

Json linePayload(const CartLine& line, std::span<const PosTaxProfile> taxProfiles) {
    const std::optional<PosTaxProfile> effective =
        resolveEffectiveTaxProfile(line.productSnapshot, taxProfiles);
    // An effective profile whose id is empty counts as having no id, yet its rate and inclusive
    // flag are still captured below.
    const std::optional<std::string> effectiveId = effective ? named(effective->id) : std::nullopt;
    // The product's own profile id steps in when no effective id was found. With "p1" in the
    // snapshot and no effective profile, the line sends tax_profile_id "p1" while captured_tax
    // holds only rate 0 and is_inclusive false.
    const std::optional<std::string> lineTaxProfileId =
        effectiveId ? effectiveId : named(line.productSnapshot->taxProfileId);

    Json out = Json::object();
    out["store_product_id"] = line.productId;
    out["variant_id"] = optionalText(line.variantId);
    out["tax_profile_id"] = optionalText(lineTaxProfileId);
    out["unit_code"] = optionalText(line.unitCode);
    out["quantity"] = line.quantity;
    out["note"] = optionalText(line.note);
    // The charged price is sent for every line, overridden or not. At 900 charged against a base
    // of 1000, both captured_unit_price and unit_price are 9.0; at 1000 against 1000, only
    // captured_unit_price goes out, as 10.0.
    out["captured_unit_price"] = major(line.unitPriceMinor);
    Json capturedTax = Json::object();
    capturedTax["tax_profile_id"] = optionalText(effectiveId);
    // Zero and false are real values and not null, so captured_tax stays in the payload even for a
    // line without a profile.
    capturedTax["rate"] = effective ? effective->rate : 0.0;
    capturedTax["is_inclusive"] = effective ? effective->isInclusive : false;
    out["captured_tax"] = std::move(capturedTax);
    // Only a price changed at the counter travels as "unit_price"; the service prices the rest.
    out["unit_price"] =
        line.unitPriceMinor != line.baseUnitPriceMinor ? major(line.unitPriceMinor) : Json(nullptr);
    // A line discount sends its type and value alone; the discount's name travels only with the
    // order discount.
    if (line.discount) {
        Json discount = Json::object();
        discount["type"] = line.discount->type;
        discount["value"] = discountValue(*line.discount);
        out["discount"] = std::move(discount);
    } else {
        out["discount"] = nullptr;
    }
    Json modifiers = Json::array();
    for (const CartModifierSelection& modifier : line.modifiers) {
        modifiers.push_back(Json{{"modifier_id", modifier.optionId}, {"quantity", modifier.quantity}});
    }
    // A line without modifiers sends an empty list, since only nulls are removed later.
    out["modifier_selections"] = std::move(modifiers);
    return out;
}

Json paymentsPayload(std::span<const CartPayment> payments) {
    Json out = Json::array();
    for (const CartPayment& payment : payments) {
        Json item = Json::object();
        item["method"] = payment.method;
        item["amount"] = major(payment.amountMinor);
        // The test is for presence, not for amount: a tendered 0 is sent as 0.0, and only an unset
        // one is left out.
        item["tendered_amount"] =
            payment.tenderedAmountMinor ? major(*payment.tenderedAmountMinor) : Json(nullptr);
        item["reference"] = optionalText(payment.reference);
        out.push_back(std::move(item));
    }
    return out;
}

// A null session, a session without a store and a store with an empty id all give none, so callers
// need a single check.
std::optional<std::string> sessionStoreId(const AppSession* session) {
    if (session == nullptr || !session->store) {
        return std::nullopt;
    }
    return named(session->store->id);
}

}  // namespace

// Copies the totals without recomputing or cross-checking them. Quantity and line count are not
// money and therefore skip the conversion.
Json clientTotalsPayload(const CartTotals& totals) {
    Json out = Json::object();
    out["subtotal"] = major(totals.subtotalMinor);
    out["line_discount_total"] = major(totals.lineDiscountTotalMinor);
    out["order_discount_total"] = major(totals.orderDiscountTotalMinor);
    out["tax_total"] = major(totals.taxTotalMinor);
    out["fee_total"] = major(totals.feeTotalMinor);
    out["grand_total"] = major(totals.grandTotalMinor);
    out["paid_total"] = major(totals.paidTotalMinor);
    out["change_total"] = major(totals.changeTotalMinor);
    out["due_total"] = major(totals.dueTotalMinor);
    out["customer_balance_applied"] = major(totals.customerBalanceAppliedMinor);
    out["debt_amount"] = major(totals.debtAmountMinor);
    out["total_quantity"] = totals.totalQuantity;
    out["item_count"] = totals.lineCount;
    return out;
}

Json compactMap(const Json& object) {
    Json out = Json::object();
    for (const auto& [key, value] : object.items()) {
        if (value.is_null()) {
            continue;
        }
        if (value.is_object()) {
            out[key] = compactMap(value);
        } else if (value.is_array()) {
            Json list = Json::array();
            for (const Json& element : value) {
                // Only objects standing directly in the list are compacted; a list within a list
                // is copied untouched. For example, {"a": null, "b": [null, {"c": null}]} becomes
                // {"b": [null, {}]}.
                list.push_back(element.is_object() ? compactMap(element) : element);
            }
            out[key] = std::move(list);
        } else {
            out[key] = value;
        }
    }
    return out;
}

Json buildSalePayload(const SalePayloadInputs& in) {
    const PosCart& cart = in.cart;
    // The cart's store wins, and the session's store is used only when the cart names none. This
    // choice serves the tax profile lookup alone; store_id below is written from the cart.
    const std::optional<std::string> taxStoreId =
        named(cart.storeId) ? cart.storeId : sessionStoreId(in.session);
    // The view passed here points into taxStoreId, which must stay alive and unchanged during the
    // call.
    const std::optional<PosTaxProfile> defaultProfile = resolveDefaultTaxProfile(
        in.taxProfiles, taxStoreId ? std::optional<std::string_view>(*taxStoreId) : std::nullopt);

    Json payload = Json::object();
    payload["contract_version"] = kSalePayloadContractVersion;
    payload["store_id"] = optionalText(cart.storeId);
    payload["document_type"] = in.documentType;
    payload["branch_id"] = optionalText(cart.branchId);
    payload["currency_code"] = optionalText(in.currencyCode);
    payload["customer_id"] = cart.customer ? Json(cart.customer->id) : Json(nullptr);
    payload["metadata"] = cart.customer ? cart.customer->documentSnapshot() : Json(nullptr);
    payload["client_reference"] = optionalText(in.identity.clientReference);
    // Converted to UTC first, so the text does not depend on the time zone of the device.
    payload["sold_at"] = in.soldAt.toUtc().toIso8601String();
    payload["local_sale_number"] = optionalText(in.identity.localSaleNumber);
    payload["local_invoice_number"] = optionalText(in.identity.localInvoiceNumber);
    payload["sync_source"] = "offline_sync";
    payload["note"] = optionalText(cart.note);
    payload["device"] = Json{{"name", "Nelvo POS"}, {"uuid", optionalText(in.identity.clientReference)}};
    payload["order_discount"] = orderDiscountPayload(cart.orderDiscount);
    payload["fees"] = feesPayload(cart.fees, defaultProfile);
    if (cart.vat5Certificate) {
        payload["vat5_certificate"] = Json{{"project_number", cart.vat5Certificate->projectNumber},
                                           {"certificate_number", cart.vat5Certificate->certificateNumber},
                                           {"quantity", cart.vat5Certificate->quantity}};
    } else {
        payload["vat5_certificate"] = nullptr;
    }
    payload["buyer_authorization_code"] = optionalText(cart.buyerAuthorizationCode);
    Json lines = Json::array();
    for (const CartLine& line : cart.lines) {
        lines.push_back(linePayload(line, in.taxProfiles));
    }
    payload["lines"] = std::move(lines);
    payload["payments"] = paymentsPayload(in.payments);
    payload["client_totals"] = clientTotalsPayload(in.totals);
    // Runs over the finished tree, so an absent order discount or certificate disappears here,
    // whereas empty fees, lines or payments remain as [].
    return compactMap(payload);
}

}  // namespace nelvo
