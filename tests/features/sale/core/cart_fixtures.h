/*
 * Builds ready-made sale values for tests. Small helpers make one tax profile, discount or fee,
 * and the larger builders fill a customer, a cart and a sale. The builders nest: fullSale keeps
 * fullCart as its snapshot, and fullCart takes its customer from fullCustomer and its product from
 * fullProduct, so a change to an inner builder reaches the outer ones. Results are returned by
 * value, so a test can alter its own freely.
 */
#pragma once

#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_sale_record.h"

#include "cart_line_fixture.h"
#include "catalogue_fixtures.h"

#include <optional>
#include <string>

namespace nelvo::test {

inline PosTaxProfile taxProfile(double rate, bool inclusive, std::string id = "tax") {
    PosTaxProfile p;
    p.id = std::move(id);
    p.code = "VAT";
    p.name = "VAT";
    p.rate = rate;
    p.isInclusive = inclusive;
    return p;
}

// The type is left at the model's default; percentDiscount has to set its own.
inline CartDiscount fixedDiscount(std::int64_t minor) {
    CartDiscount d;
    d.valueMinor = minor;
    return d;
}

inline CartDiscount percentDiscount(double percent) {
    CartDiscount d;
    d.type = "percentage";
    d.valuePercent = percent;
    return d;
}

inline CartFee fixedFee(std::int64_t minor, bool taxable = false) {
    CartFee f;
    f.name = "Delivery";
    f.amountMinor = minor;
    f.isTaxable = taxable;
    return f;
}

inline CartFee percentFee(double percent, bool taxable = false) {
    CartFee f;
    f.name = "Service";
    f.calculationMethod = "percentage";
    f.percent = percent;
    f.isTaxable = taxable;
    return f;
}

inline PosCustomer fullCustomer() {
    PosCustomer c;
    c.id = "c-1";
    c.storeId = "s-1";
    c.branchId = "br-1";
    c.customerCode = "C0001";
    c.referenceCode = "REF";
    c.name = "Ann";
    c.phone = "+265 888";
    c.email = "ann@example.test";
    c.creditLimitMinor = 500000;
    c.prepaidBalanceMinor = 1200;
    c.debtBalanceMinor = 300;
    // The balances agree with each other: prepaid 1200 less debt 300 is 900, and the current
    // balance is the same debt as a negative amount.
    c.netBalanceMinor = 900;
    c.currentBalanceMinor = -300;
    c.creditDays = 30;
    c.debtDueDate = fixtureTime(9, true);
    c.isActive = false;
    c.notes = "VIP";
    c.preferredLocale = "fr";
    c.preferredCurrency = "MWK";
    // The braces decide the JSON shape: a list made up of pairs that start with a string becomes
    // an object, as for billing, while {1, 2} becomes an array.
    c.metadata = JsonObject(Json{{"tin", "123"}, {"billing", {{"address", "Area 3"}}}, {"other", {1, 2}}});
    return c;
}

inline PosCart fullCart() {
    CartLine line = cartLine(1999, 2.5, taxProfile(16.5, true), percentDiscount(10), "line-1");
    line.sku = "SKU";
    line.barcode = "600";
    line.variantId = "v-1";
    line.variantName = "Red";
    line.unitCode = "box";
    line.modifiers = {CartModifierSelection{"g", "Extras", "o", "Shot", 2, 250, true}};
    line.note = "no sugar";
    line.productSnapshot = fullProduct();
    PosCart cart;
    cart.id = "active-cart::abc";
    cart.storeId = "s-1";
    cart.branchId = "br-1";
    cart.customer = fullCustomer();
    // The first line has its optional parts filled and a fractional quantity of 2.5. The second
    // has no tax or discount, so the cart shows both forms.
    cart.lines = {line, cartLine(500, 1, std::nullopt, std::nullopt, "line-2")};
    CartDiscount order = fixedDiscount(100);
    order.name = "Loyalty";
    cart.orderDiscount = order;
    cart.fees = {fixedFee(300, true), percentFee(5)};
    cart.note = "Deliver at noon";
    cart.vat5Certificate = CartVat5Certificate{"PRJ-1", "CERT-9", 3};
    cart.buyerAuthorizationCode = "AUTH";
    // Set by hand and not worked out from the lines above. The values follow the field order of
    // CartTotals, with the subtotal of 100 first.
    cart.totals = CartTotals{100, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3.5, 2};
    cart.updatedAt = fixtureTime(10, false);
    return cart;
}

inline PosSaleRecord fullSale() {
    PosSaleRecord s;
    s.localId = "8d0f0c5e-2f1b-4a77-9a55-0b1f8f0b7b11";
    s.remoteSaleId = "rs-1";
    s.remoteInvoiceId = "ri-1";
    s.saleNumber = "S-100";
    s.localSaleNumber = "L-100";
    s.invoiceNumber = "INV-1";
    s.localInvoiceNumber = "LINV-1";
    s.storeId = "s-1";
    s.branchId = "br-1";
    s.customerId = "c-1";
    s.customerName = "Ann";
    // The ten amounts run from 1 to 10 without a repeat, so two fields swapped in encoding or
    // copying make a comparison fail.
    s.subtotalMinor = 1;
    s.discountTotalMinor = 2;
    s.taxTotalMinor = 3;
    s.feeTotalMinor = 4;
    s.grandTotalMinor = 5;
    s.paidTotalMinor = 6;
    s.changeTotalMinor = 7;
    s.dueTotalMinor = 8;
    s.customerBalanceAppliedMinor = 9;
    s.debtAmountMinor = 10;
    s.status = "refunded";
    s.syncStatus = "synced";
    s.syncSource = "online";
    // Each payment leaves a different optional field empty, so both are seen set and unset.
    s.payments = {CartPayment{"cash", 500, 1000, std::nullopt},
                  CartPayment{"card", 200, std::nullopt, "ref-7"}};
    s.cartSnapshot = fullCart();
    // Reads localId, so it has to come after that field is set.
    s.remotePayload = JsonObject(Json{{"client_reference", s.localId}, {"lines", Json::array({1})}});
    s.soldAt = fixtureTime(11, true);
    s.syncedAt = fixtureTime(12, false);
    return s;
}

}  // namespace nelvo::test
