/*
 * Checks the JSON form, the equality and the text form of the cart, sale and checkout models.
 * Values from the fixtures are encoded and decoded again, then cut down or damaged to show which
 * keys have defaults and which errors are raised. Other tests cover the fingerprint that tells
 * whether two lines are the same article, and the sale copy that changes only its sync fields.
 * Clocks are fixed wherever a time is compared.
 */
#include "core/json/json_decode_error.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_checkout_result.h"
#include "features/sale/domain/pos_sale_record.h"

#include "cart_fixtures.h"
#include "fixed_clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace nelvo {
namespace {

// Works for a model with kModelName, toJson, a static fromJson, equality and hash. The value
// passes through real text, not just a Json object, so the writing and parsing of numbers and
// strings is tested too.
template <typename T>
void expectRoundTrip(const T& value) {
    SCOPED_TRACE(std::string(T::kModelName));
    const std::string text = value.toJson().dump();
    const T back = T::fromJson(Json::parse(text));
    EXPECT_EQ(back, value);
    // Equal values must have equal hashes, so a field that changes the hash after decoding is
    // caught even here.
    EXPECT_EQ(back.hash(), value.hash());
}

TEST(CartLocalForm, EveryCartModelRoundTrips) {
    const PosCart cart = test::fullCart();
    expectRoundTrip(cart);
    // The first line is used because fullCart gives it modifiers, a discount and a product
    // snapshot; the second has no discount or tax.
    expectRoundTrip(cart.lines[0]);
    expectRoundTrip(cart.lines[0].modifiers[0]);
    expectRoundTrip(*cart.orderDiscount);
    expectRoundTrip(cart.fees[0]);
    expectRoundTrip(*cart.vat5Certificate);
    expectRoundTrip(*cart.totals);
    expectRoundTrip(test::fullCustomer());
    expectRoundTrip(test::fullSale());
    expectRoundTrip(test::fullSale().payments[0]);
    // The opposite end from the full cart: here the optional parts are absent and must stay
    // absent.
    expectRoundTrip(PosCart::empty());
}

TEST(CartLocalForm, DefaultsOfAbsentKeys) {
    // These three keys are enough for a product snapshot to decode.
    const Json snapshot = Json{{"id", "p"}, {"storeId", "s"}, {"name", "n"}};
    const CartLine line = CartLine::fromJson(
        Json{{"id", "l"}, {"productId", "p"}, {"productName", "n"}, {"productSnapshot", snapshot}});
    EXPECT_EQ(line.quantity, 1);
    EXPECT_TRUE(line.modifiers.empty());
    EXPECT_EQ(CartDiscount::fromJson(Json::object()).type, "fixed");
    EXPECT_FALSE(CartFee::fromJson(Json{{"name", "f"}}).isTaxable);
    EXPECT_EQ(CartFee::fromJson(Json{{"name", "f"}}).calculationMethod, "fixed");
    // A fractional amount loses its fraction and is not rounded: 250.9 gives 250, where rounding
    // would give 251.
    EXPECT_EQ(CartModifierSelection::fromJson(Json{{"groupId", "g"},
                                                   {"groupName", "G"},
                                                   {"optionId", "o"},
                                                   {"optionName", "O"},
                                                   {"priceAdjustmentMinor", 250.9}})
                  .priceAdjustmentMinor,
              250);

    // A null list is read like a missing one; lines is null here, fees is missing, and both end up
    // empty.
    const PosCart cart = PosCart::fromJson(Json{{"id", "c"}, {"lines", nullptr}});
    EXPECT_TRUE(cart.lines.empty());
    EXPECT_TRUE(cart.fees.empty());
    // Missing totals stay unset, which is not the same as the default totals that an empty object
    // gives on the next line.
    EXPECT_EQ(cart.totals, std::nullopt);
    EXPECT_EQ(CartTotals::fromJson(Json::object()), CartTotals());
}

TEST(CartLocalForm, MalformedCartsFailWithTheFieldNamed) {
    const Json cart = test::fullCart().toJson();
    // Changes a copy, so each case has exactly one fault and the cases do not affect each other.
    auto with = [&](const std::function<void(Json&)>& change) {
        Json copy = cart;
        change(copy);
        return copy;
    };
    // Paths start at the cart and count list items from zero: the second line without its snapshot
    // gives lines[1].productSnapshot. Values are not converted, so the text "2" is no quantity and
    // true is no count.
    const std::pair<Json, std::string> cases[] = {
        {with([](Json& j) { j.erase("id"); }), "id"},
        {with([](Json& j) { j["updatedAt"] = "yesterday"; }), "updatedAt"},
        {with([](Json& j) { j["lines"] = Json::array({1}); }), "lines[0]"},
        {with([](Json& j) { j["lines"][1].erase("productSnapshot"); }), "lines[1].productSnapshot"},
        {with([](Json& j) { j["lines"][0]["productSnapshot"]["units"][0]["name"] = 1; }),
         "lines[0].productSnapshot.units[0].name"},
        {with([](Json& j) { j["lines"][0]["quantity"] = "2"; }), "lines[0].quantity"},
        {with([](Json& j) { j["lines"][0]["modifiers"][0].erase("optionId"); }),
         "lines[0].modifiers[0].optionId"},
        {with([](Json& j) { j["customer"]["storeId"] = nullptr; }), "customer.storeId"},
        {with([](Json& j) { j["orderDiscount"] = "10%"; }), "orderDiscount"},
        {with([](Json& j) { j["fees"][1]["isTaxable"] = "no"; }), "fees[1].isTaxable"},
        {with([](Json& j) { j["vat5Certificate"].erase("certificateNumber"); }),
         "vat5Certificate.certificateNumber"},
        {with([](Json& j) { j["totals"]["lineCount"] = true; }), "totals.lineCount"},
    };
    for (const auto& [json, path] : cases) {
        try {
            PosCart::fromJson(json);
            // Reached only if decoding succeeded; without it a fault that went unnoticed would
            // pass the test.
            ADD_FAILURE() << path << " decoded";
        } catch (const JsonDecodeError& error) {
            // The record stays the outermost model even when the fault lies deep in a product;
            // only the path tells where.
            EXPECT_EQ(error.record(), "PosCart");
            EXPECT_EQ(error.path(), path);
        }
    }
}

TEST(CartLocalForm, EmptyCartIsStampedByTheClock) {
    const test::FixedClock clock;
    const PosCart cart = PosCart::empty("active-cart::x", clock);
    EXPECT_EQ(cart.id, "active-cart::x");
    // Holds only because the fixed clock gives the same time twice; the stamp is local time, not
    // UTC.
    EXPECT_EQ(cart.updatedAt, DateTime::now(clock));
    EXPECT_FALSE(cart.updatedAt->isUtc());
    EXPECT_EQ(PosCart::empty().id, "active-cart");
}

// Uses the ids as names too, since the fingerprint takes only the ids and the quantity from a
// modifier.
CartModifierSelection modifier(const std::string& group, const std::string& option, double quantity) {
    CartModifierSelection m;
    m.groupId = group;
    m.groupName = group;
    m.optionId = option;
    m.optionName = option;
    m.quantity = quantity;
    return m;
}

TEST(CartLineFingerprint, SameArticleSameFingerprint) {
    CartLine a = test::cartLine(100, 1);
    a.unitCode = "box";
    a.modifiers = {modifier("g1", "o1", 1), modifier("g2", "o2", 2)};
    // The exact text is checked. A missing variant is written as null but a missing note as an
    // empty string, and a modifier becomes group, option and quantity, as in g1:o1:1.0.
    EXPECT_EQ(
        a.fingerprint(),
        R"({"productId":"p","variantId":null,"unitCode":"box","modifierIds":["g1:o1:1.0","g2:o2:2.0"],"note":""})");

    CartLine reordered = a;
    // Neither the order of the modifiers nor the line's quantity, price, discount or product name
    // says which article it is, so changing them all leaves the fingerprint alone.
    reordered.modifiers = {a.modifiers[1], a.modifiers[0]};
    reordered.quantity = 5;
    reordered.unitPriceMinor = 1;
    reordered.discount = test::fixedDiscount(10);
    reordered.productName = "Other name";
    EXPECT_EQ(reordered.fingerprint(), a.fingerprint());

    // An empty note and no note give the same text, so they count as the same article.
    CartLine emptyNote = a;
    emptyNote.note = "";
    EXPECT_EQ(emptyNote.fingerprint(), a.fingerprint());

    // Each change on its own must give another fingerprint. A modifier's quantity counts although
    // the line's does not: 3 in place of 1 turns g1:o1:1.0 into g1:o1:3.0.
    const std::function<void(CartLine&)> differences[] = {
        [](CartLine& l) { l.note = "no ice"; },      [](CartLine& l) { l.variantId = "v"; },
        [](CartLine& l) { l.unitCode.reset(); },     [](CartLine& l) { l.modifiers[0].quantity = 3; },
        [](CartLine& l) { l.modifiers.pop_back(); }, [](CartLine& l) { l.productId = "q"; },
    };
    for (const auto& change : differences) {
        CartLine other = a;
        change(other);
        EXPECT_NE(other.fingerprint(), a.fingerprint()) << other.fingerprint();
    }

    CartLine broken = a;
    // Writing JSON normally throws on text that is not UTF-8, so the fingerprint has to cope with
    // such a note itself.
    broken.note = "\xff";  // not UTF-8
    EXPECT_NO_THROW(broken.fingerprint());
}

TEST(PosSaleRecord, StoredDefaultsAndStrictTimes) {
    const Json cart = PosCart::empty("c", test::FixedClock()).toJson();
    // Leaves out the status fields, times, amounts and payments, so what is read below comes from
    // defaults.
    const Json minimal{
        {"localId", "l"}, {"localSaleNumber", "L-1"}, {"storeId", "s"}, {"cartSnapshot", cart}};
    const PosSaleRecord sale = PosSaleRecord::fromJson(minimal);
    EXPECT_EQ(sale.status, "completed");
    EXPECT_EQ(sale.syncStatus, "pending_sync");
    EXPECT_EQ(sale.syncSource, "offline");
    EXPECT_EQ(sale.soldAt, std::nullopt);
    EXPECT_EQ(sale.remotePayload, std::nullopt);

    // A missing key may have a default, but a present one must have the right type: text for an
    // amount, an array for an object or an unreadable time is refused, as is null for the snapshot
    // or the local sale number.
    const std::pair<const char*, Json> broken[] = {
        {"soldAt", "noon"},           {"syncedAt", 5},
        {"cartSnapshot", nullptr},    {"remotePayload", Json::array()},
        {"grandTotalMinor", "1"},     {"payments", Json::array({"cash"})},
        {"localSaleNumber", nullptr}, {"status", 1}};
    for (const auto& [key, value] : broken) {
        Json copy = minimal;
        // Replaces a key of the minimal sale or adds one it lacks, such as soldAt.
        copy[key] = value;
        EXPECT_THROW(PosSaleRecord::fromJson(copy), JsonDecodeError) << key;
    }
}

TEST(PosSaleRecord, SyncCopyKeepsTheMoneyAndTheCart) {
    // fullSale has a sync time, so this shows that passing an empty value clears the field.
    const PosSaleRecord sale =
        test::fullSale().copyWith({.syncStatus = "pending_sync", .syncedAt = std::nullopt});
    EXPECT_EQ(sale.syncedAt, std::nullopt);
    // Fields not mentioned keep their value, so leaving syncedAt out differs from passing it as
    // empty.
    EXPECT_EQ(sale.copyWith({}), sale);
    const DateTime now = DateTime::now(test::FixedClock());
    const PosSaleRecord synced =
        sale.copyWith({.remoteSaleId = "rs-2", .syncStatus = "synced", .syncedAt = now});
    EXPECT_EQ(synced.syncedAt, now);
    EXPECT_EQ(synced.remoteSaleId, "rs-2");
    // Putting the three changed fields back must give the earlier sale again, which proves that
    // nothing else changed without comparing every field.
    PosSaleRecord reverted = synced;
    reverted.remoteSaleId = sale.remoteSaleId;
    reverted.syncStatus = sale.syncStatus;
    reverted.syncedAt = sale.syncedAt;
    EXPECT_EQ(reverted, sale);
    EXPECT_EQ(synced.cartSnapshot, sale.cartSnapshot);
    EXPECT_EQ(synced.payments, sale.payments);
}

TEST(PosCheckoutResult, LocalFormAndTextForm) {
    const PosCheckoutResult result{test::fullSale(), true,
                                   std::string(PosCheckoutResult::kSavedOfflineMessage)};
    const Json json = result.toJson();
    EXPECT_EQ(json["savedOffline"], true);
    // Written out in full and not taken from the constant, so a change to the message shows up
    // here.
    EXPECT_EQ(json["message"], "Sale saved locally and queued for sync.");
    EXPECT_EQ(PosSaleRecord::fromJson(json["sale"]), result.sale);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins without fixing the rest of it.
    EXPECT_EQ(result.toString().rfind("PosCheckoutResult(sale: PosSaleRecord(localId: 8d0f0c5e", 0), 0u);
    EXPECT_NE(result.toString().find(", savedOffline: true, message: Sale saved locally"), std::string::npos);
    // The subtotal of 100 is the first value that fullCart puts in its totals.
    EXPECT_EQ(test::fullCart().totals->toString().rfind("CartTotals(subtotalMinor: 100, ", 0), 0u);
}

}  // namespace
}  // namespace nelvo
