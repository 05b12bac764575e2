/*
 * Checks the JSON that buildSalePayload makes from a cart, comparing which members appear and in
 * what order as well as their values. Tests fill a PayloadCase and call build(), which supplies
 * the same store session, currency and sale time on each call, so a difference between two
 * payloads comes from the cart, profiles, payments, totals or identity. Optional parts are
 * expected to be absent rather than null, and keysOf makes that visible by listing the member
 * names. The last test leaves the builder aside and runs compactMap directly on parsed text.
 */
#include "features/sale/data/repositories/sale_payload_builder.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::cartLine;
using test::fixedDiscount;
using test::fixedFee;
using test::percentFee;
using test::taxProfile;

// Names come back in the order the object iterates them. The expected lists in these tests are not
// alphabetical, so they hold only while Json keeps members in insertion order; a type that sorts
// its keys would fail them.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// An aggregate that the tests fill by position, as in PayloadCase{cart, profiles}, so the order of
// the fields matters. The empty initialisers let a test leave out whatever follows the last field
// it needs.
struct PayloadCase {
    PosCart cart;
    std::vector<PosTaxProfile> profiles{};
    std::vector<CartPayment> payments{};
    CartTotals totals{};
    SalePayloadIdentity identity{};

    // Nothing here reads the clock: the fields 9, 30, 0, 123 and 0 with the final true give the
    // sold_at text "2025-03-01T09:30:00.123Z". The session is a local passed by address, so it has
    // to stay alive until buildSalePayload returns.
    Json build() const {
        AppSession session;
        session.store = WorkspaceContextSnapshot{.id = "s-1"};
        return buildSalePayload({.cart = cart,
                                 .currencyCode = "MWK",
                                 .documentType = "sale",
                                 .payments = payments,
                                 .session = &session,
                                 .taxProfiles = profiles,
                                 .totals = totals,
                                 .identity = identity,
                                 .soldAt = *DateTime::fromFields(2025, 3, 1, 9, 30, 0, 123, 0, true)});
    }
};

// Sets only the ids and one line, leaving out customer, fees and order discount, so a test adds
// just the part it is about.
PosCart simpleCart() {
    PosCart cart;
    cart.id = "active-cart::x";
    cart.storeId = "s-1";
    cart.branchId = "br-1";
    cart.lines = {cartLine(2000, 1.5, std::nullopt, std::nullopt, "l-1")};
    return cart;
}

// The identity accounts for three members, client_reference and the two local numbers, taking the
// list from 12 names to 15. It also adds the uuid inside device, which repeats the client
// reference.
TEST(SalePayloadTest, PreviewCarriesNoIdentityWhileTheStoredSaleCarriesAllOfIt) {
    PayloadCase preview{simpleCart()};
    const Json previewed = preview.build();
    EXPECT_EQ(keysOf(previewed),
              (std::vector<std::string>{"contract_version", "store_id", "document_type", "branch_id",
                                        "currency_code", "sold_at", "sync_source", "device", "fees", "lines",
                                        "payments", "client_totals"}));
    EXPECT_EQ(previewed["contract_version"], 1);
    EXPECT_EQ(previewed["sync_source"], "offline_sync");
    EXPECT_EQ(previewed["sold_at"], "2025-03-01T09:30:00.123Z");
    EXPECT_EQ(previewed["device"], (Json{{"name", "Nelvo POS"}}));
    // A cart without fees or payments still sends both members, as empty arrays.
    EXPECT_EQ(previewed["fees"], Json::array());
    EXPECT_EQ(previewed["payments"], Json::array());

    // Copying the preview and changing only its identity means that the extra members below can
    // have no other cause.
    PayloadCase stored = preview;
    stored.identity = {"ref-1", "SALE-1", "INV-1"};
    const Json sale = stored.build();
    EXPECT_EQ(keysOf(sale), (std::vector<std::string>{
                                "contract_version", "store_id", "document_type", "branch_id", "currency_code",
                                "client_reference", "sold_at", "local_sale_number", "local_invoice_number",
                                "sync_source", "device", "fees", "lines", "payments", "client_totals"}));
    EXPECT_EQ(sale["device"], (Json{{"name", "Nelvo POS"}, {"uuid", "ref-1"}}));
    EXPECT_EQ(sale["local_sale_number"], "SALE-1");
}

TEST(SalePayloadTest, EveryOptionalMemberOfAFullCartArrivesInItsPlace) {
    PosCart cart = test::fullCart();
    // This moves the first line away from its catalogue price, which is what makes "unit_price"
    // appear on it; the second line is left alone for contrast.
    cart.lines[0].unitPriceMinor = 1500;  // changed at the counter
    PayloadCase full{
        cart, {}, {CartPayment{"cash", 2000, 5000, std::nullopt}, CartPayment{"card", 100, {}, "R-7"}}};
    // Filled by position: eleven amounts in minor units, then the quantity and the item count. The
    // figures deliberately do not add up, since 2000 - 10 - 20 + 30 + 40 is 2040 and not 1999, so
    // the test passes only if the totals are carried over and not worked out again. The first
    // eight amounts all differ, so a swap among them would show.
    full.totals = CartTotals{2000, 10, 20, 30, 40, 1999, 2100, 3000, 0, 0, 0, 3.5, 2};
    const Json payload = full.build();
    // No identity is given, so client_reference and the local numbers stay out even though the
    // cart is full.
    EXPECT_EQ(keysOf(payload),
              (std::vector<std::string>{"contract_version", "store_id", "document_type", "branch_id",
                                        "currency_code", "customer_id", "metadata", "sold_at", "sync_source",
                                        "note", "device", "order_discount", "fees", "vat5_certificate",
                                        "buyer_authorization_code", "lines", "payments", "client_totals"}));
    EXPECT_EQ(payload["order_discount"], (Json{{"type", "fixed"}, {"value", 1.0}, {"name", "Loyalty"}}));
    EXPECT_EQ(payload["vat5_certificate"],
              (Json{{"project_number", "PRJ-1"}, {"certificate_number", "CERT-9"}, {"quantity", 3.0}}));
    EXPECT_EQ(payload["buyer_authorization_code"], "AUTH");
    // Each payment lacks one optional value, the cash one its reference and the card one its
    // tendered amount, and that member is left out instead of being sent as null.
    EXPECT_EQ(payload["payments"],
              (Json::array({Json{{"method", "cash"}, {"amount", 20.0}, {"tendered_amount", 50.0}},
                            Json{{"method", "card"}, {"amount", 1.0}, {"reference", "R-7"}}})));
    EXPECT_EQ(payload["client_totals"], (Json{{"subtotal", 20.0},
                                              {"line_discount_total", 0.1},
                                              {"order_discount_total", 0.2},
                                              {"tax_total", 0.3},
                                              {"fee_total", 0.4},
                                              {"grand_total", 19.99},
                                              {"paid_total", 21.0},
                                              {"change_total", 30.0},
                                              {"due_total", 0.0},
                                              {"customer_balance_applied", 0.0},
                                              {"debt_amount", 0.0},
                                              {"total_quantity", 3.5},
                                              {"item_count", 2}}));

    const Json& line = payload["lines"][0];
    EXPECT_EQ(keysOf(line),
              (std::vector<std::string>{"store_product_id", "variant_id", "tax_profile_id", "unit_code",
                                        "quantity", "note", "captured_unit_price", "captured_tax",
                                        "unit_price", "discount", "modifier_selections"}));
    EXPECT_EQ(line["captured_unit_price"], 15.0);
    EXPECT_EQ(line["unit_price"], 15.0);
    EXPECT_EQ(line["discount"], (Json{{"type", "percentage"}, {"value", 10.0}}));
    EXPECT_EQ(line["modifier_selections"], (Json::array({Json{{"modifier_id", "o"}, {"quantity", 2.0}}})));
    // The second line sells at its catalogue price: no "unit_price", an empty modifier list.
    EXPECT_FALSE(payload["lines"][1].contains("unit_price"));
    EXPECT_EQ(payload["lines"][1]["modifier_selections"], Json::array());
}

// With only an id and a name on the customer, all three metadata blocks are still written. They
// hold just the known values, with no empty or null contact members.
TEST(SalePayloadTest, CustomerMetadataIsPresentEvenWithoutContactData) {
    PosCart cart = simpleCart();
    PosCustomer bare;
    bare.id = "c-9";
    bare.name = "Bo";
    cart.customer = bare;
    const Json payload = PayloadCase{cart}.build();
    EXPECT_EQ(payload["customer_id"], "c-9");
    EXPECT_EQ(payload["metadata"], (Json{{"customer_snapshot", {{"customer_id", "c-9"}, {"name", "Bo"}}},
                                         {"billing_to", {{"name", "Bo"}}},
                                         {"shipping_to", {{"name", "Bo"}}}}));
}

// A line sends the id its product names even when no such profile is in the list, but captured_tax
// then has a zero rate and no id. Only a profile that was found, here the store default, puts its
// id and its 16.5 rate into captured_tax.
TEST(SalePayloadTest, LineTaxComesFromTheEffectiveProfileOrTheNamedId) {
    PosTaxProfile storeDefault = taxProfile(16.5, false, "vat-default");
    storeDefault.storeId = "s-1";
    storeDefault.isDefault = true;
    struct Case {
        const char* name;
        std::optional<std::string> productNames;
        std::vector<PosTaxProfile> profiles;
        Json lineTaxProfileId;
        Json capturedTax;
    };
    const std::vector<Case> cases = {
        {"no profile anywhere", std::nullopt, {}, nullptr, Json{{"rate", 0.0}, {"is_inclusive", false}}},
        {"named profile missing from the list",
         "vat-gone",
         {},
         "vat-gone",
         Json{{"rate", 0.0}, {"is_inclusive", false}}},
        {"store default",
         std::nullopt,
         {storeDefault},
         "vat-default",
         Json{{"tax_profile_id", "vat-default"}, {"rate", 16.5}, {"is_inclusive", false}}},
    };
    for (const Case& c : cases) {
        PosCart cart = simpleCart();
        cart.lines[0].productSnapshot.edit().taxProfileId = c.productNames;
        // The line is taken by value because the payload is a temporary; a reference into it would
        // dangle after this statement.
        const Json line = PayloadCase{cart, c.profiles}.build()["lines"][0];
        // A missing member reads as null here, which is how the first case can expect nullptr.
        // Using [] on a const Json needs the key to exist.
        EXPECT_EQ(line.value("tax_profile_id", Json()), c.lineTaxProfileId) << c.name;
        EXPECT_EQ(line["captured_tax"], c.capturedTax) << c.name;
    }
}

// Fixed amounts go out in major units, 250 as 2.5 and 500 as 5.0, while the percentage 10 stays
// 10.0. Only the taxable fee gets a tax_profile_id.
TEST(SalePayloadTest, FeesSendPercentsAsHeldAndTaxableFeesTheDefaultProfile) {
    PosTaxProfile storeDefault = taxProfile(16.5, false, "vat-default");
    storeDefault.isDefault = true;
    PosCart cart = simpleCart();
    cart.fees = {percentFee(10, false), fixedFee(250, true)};
    cart.orderDiscount = fixedDiscount(500);
    const Json payload = PayloadCase{cart, {storeDefault}}.build();
    EXPECT_EQ(payload["fees"],
              (Json::array(
                  {Json{{"name", "Service"}, {"type", "percentage"}, {"value", 10.0}, {"is_taxable", false}},
                   Json{{"name", "Delivery"},
                        {"type", "fixed"},
                        {"value", 2.5},
                        {"is_taxable", true},
                        {"tax_profile_id", "vat-default"}}})));
    EXPECT_EQ(payload["order_discount"], (Json{{"type", "fixed"}, {"value", 5.0}}));
}

// Nulls are dropped from objects only. In "g" the null element stays, so the other elements keep
// their positions, while the object beside it still loses its "h". Empty objects, arrays and
// strings survive too.
TEST(SalePayloadTest, CompactionDropsNullsAtEveryDepthAndKeepsEverythingElse) {
    const Json input = Json::parse(R"({
        "a": null, "b": {"c": null, "d": {"e": null, "f": 1}}, "g": [null, {"h": null, "i": []}, 3],
        "j": {}, "k": [], "l": ""})");
    const Json expected = Json::parse(R"({"b": {"d": {"f": 1}}, "g": [null, {"i": []}, 3],
        "j": {}, "k": [], "l": ""})");
    EXPECT_EQ(compactMap(input), expected);
    // Removing "a" must not reorder the members that remain.
    EXPECT_EQ(keysOf(compactMap(Json::parse(R"({"z": 1, "a": null, "m": 2})"))),
              (std::vector<std::string>{"z", "m"}));
}

}  // namespace
}  // namespace nelvo
