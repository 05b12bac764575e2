/*
 * Checks that records survive their compact JSON form, and that carts and sales read from stored
 * rows behave like the ones that were written. Two helpers copy the companions made for writing
 * into the row structs made for reading, so no database is needed. Carts travel through
 * storedCartForm, cartRowsOf and cartFromRows, sales through saleToCompanion, saleRowOf and
 * saleFromEntry. A stored line keeps a cut-down product, so the tests compare what that product
 * yields, and put products aside when comparing the rest.
 */
#include "core/json/compact_record_json.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/products/domain/tax_profile_resolution.h"
#include "features/sale/data/datasources/pos_cart_rows.h"
#include "features/sale/data/datasources/pos_sale_rows.h"
#include "features/sale/data/datasources/stored_cart_line.h"
#include "features/sale/domain/cart_line_assembly.h"
#include "features/sale/domain/cart_pricing_service.h"

#include "cart_fixtures.h"
#include "catalogue_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A record whose reader gave a missing member some other value than the record's own default
// would change on the way through the compact form; a record with nothing set shows it.
template <typename T>
class CompactRecordDefaultsTest : public ::testing::Test {};

using StoredRecords =
    ::testing::Types<PosProduct, PosUnit, PosVariant, PosBranchAvailability, PosTaxProfile, PosBarcode,
                     PosCategory, PosImportantDate, PosPackagingLevel, PosModifierGroup, PosModifierOption,
                     CartLine, CartModifierSelection, CartDiscount, CartFee, CartTotals, CartPayment,
                     CartVat5Certificate, PosCustomer, PosCart, PosSaleRecord>;
// A type in this list needs a default constructor, toJson, fromJson, equality and support in
// compactRecordJson. Adding it to the list is all it takes to have it tested.
TYPED_TEST_SUITE(CompactRecordDefaultsTest, StoredRecords);

TYPED_TEST(CompactRecordDefaultsTest, ARecordWithNothingSetReadsBackTheSame) {
    const TypeParam record{};
    const Json compact = compactRecordJson(record);
    // Both sides go through fromJson, so the test compares the compact form with the full one, not
    // with the record itself. What a reader changes alike in both forms does not fail here.
    EXPECT_EQ(TypeParam::fromJson(compact), TypeParam::fromJson(record.toJson())) << compact.dump();
}

TEST(CompactRecordJsonTest, FullRecordsReadBackTheSameAndKeepNullsInsideFreeFormMaps) {
    PosCart cart = test::fullCart();
    // A null in a free-form map is content, unlike an unset member of a record: the key "tin" has
    // to survive with its null.
    cart.customer->metadata = JsonObject(Json{{"tin", nullptr}, {"grade", "A"}});
    PosSaleRecord sale = test::fullSale();
    sale.cartSnapshot = cart;

    EXPECT_EQ(PosProduct::fromJson(compactRecordJson(test::fullProduct())), test::fullProduct());
    EXPECT_EQ(PosCart::fromJson(compactRecordJson(cart)), cart);
    const Json compactSale = compactRecordJson(sale);
    EXPECT_EQ(PosSaleRecord::fromJson(compactSale), sale);
    EXPECT_TRUE(compactSale["cartSnapshot"]["customer"]["metadata"]["tin"].is_null());
    // Without this check a compact form that left nothing out would pass all the others.
    EXPECT_LT(compactSale.dump().size(), sale.toJson().dump().size());
}

// The rows as the tables give them back.
StoredCartRows cartRowsOf(const StoredCartForm& form) {
    // Columns read with value() must be set by the form; those read with optional() may be absent
    // and stay empty in the row.
    const db::PosCartEntriesCompanion& companion = form.header;
    StoredCartRows rows;
    rows.header.id = companion.id.value();
    rows.header.storeId = companion.storeId.optional();
    rows.header.branchId = companion.branchId.optional();
    rows.header.customerJson = companion.customerJson.optional();
    rows.header.orderDiscountJson = companion.orderDiscountJson.optional();
    rows.header.note = companion.note.optional();
    rows.header.linesJson = companion.linesJson.value();
    rows.header.feesJson = companion.feesJson.value();
    rows.header.totalsJson = companion.totalsJson.value();
    for (const StoredCartLineText& line : form.lines) {
        // Each line of the form has to carry its text, as it is read without a check.
        rows.lineTexts.push_back(*line.text);
    }
    return rows;
}

// Just the two columns the sale is read from are filled; the rest of the row keeps its defaults.
db::PosSaleEntry saleRowOf(const db::PosSaleEntriesCompanion& companion) {
    db::PosSaleEntry row;
    row.saleJson = companion.saleJson.value();
    row.remotePayloadJson = companion.remotePayloadJson.optional();
    return row;
}

// A line of the full product sold by the box, with a variant, a tax profile and branch stock,
// beside a plain one.
PosCart cartOfFullProducts() {
    // Relies on the fixtures: the cart needs at least two lines, the product at least one variant
    // and one unit.
    PosCart cart = test::fullCart();
    PosProduct product = test::fullProduct();
    product.isSellable = true;
    product.isActive = true;
    cart.lines[0].productSnapshot = product;
    // Variant and unit are taken from the product itself, so looking them up by id and code later
    // finds them.
    cart.lines[0].variantId = product.variants.front().id;
    cart.lines[0].unitCode = product.units.front().code;
    cart.lines[1].productSnapshot = test::fullProduct();
    cart.lines[1].productSnapshot.edit().id = "p-2";
    // The second line's product carries no tax profile of its own, so the tests meet both kinds of
    // product.
    cart.lines[1].productSnapshot.edit().taxProfile.reset();
    cart.lines[1].productId = "p-2";
    return cart;
}

// Sends the cart through its rows and asks the pricing service the same questions of the cut
// product and the full one. A field that pricing, stock limits or tax need but the stored line
// drops shows up as a difference.
TEST(StoredCartLineTest, AStoredLinePricesLimitsAndNamesItsTaxAsTheLineItCameFrom) {
    const PosCart cart = cartOfFullProducts();
    const DateTime now = *DateTime::fromFields(2025, 3, 1, 10, 15, 42, 750);
    const PosCart read = cartFromRows(cartRowsOf(storedCartForm(cart, now)));
    // Stops on a wrong count, because the loop below indexes both carts with the same number.
    ASSERT_EQ(read.lines.size(), cart.lines.size());

    const CartPricingService pricing;
    const std::vector<PosTaxProfile> profiles = {test::taxProfile(8, false, "tax-1"),
                                                 test::taxProfile(16, true, "tax-default")};
    // The lambda holds the profiles by reference, so they have to outlive these options.
    const CartPricingOptions resolving{
        .resolveTaxProfile = [&](const PosProduct& p) { return resolveEffectiveTaxProfile(p, profiles); }};
    EXPECT_EQ(pricing.calculate(read), pricing.calculate(cart));
    EXPECT_EQ(pricing.calculate(read, resolving), pricing.calculate(cart, resolving));
    for (std::size_t i = 0; i < cart.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const CartLine& before = cart.lines[i];
        const CartLine& after = read.lines[i];
        const PosProduct& kept = after.productSnapshot;
        const PosProduct& full = before.productSnapshot;
        // Runs once with a branch and once without, since price and limit are asked with the
        // branch's entry or with none.
        for (const std::optional<std::string>& branch :
             {std::optional<std::string>("br-1"), std::optional<std::string>(std::nullopt)}) {
            // Each side looks up the branch entry in its own product; sharing one would hide an
            // entry the stored copy had lost.
            const StockScope scope{.branch = branchAvailabilityFor(kept, branch)};
            const StockScope fullScope{.branch = branchAvailabilityFor(full, branch)};
            EXPECT_EQ(pricing.maxAvailableQuantity(read, kept, scope),
                      pricing.maxAvailableQuantity(cart, full, fullScope));
            EXPECT_EQ(pricing.lineUnitPriceMinor(kept, scope.branch, after.modifiers,
                                                 unitByCode(kept, after.unitCode),
                                                 variantById(kept, after.variantId)),
                      pricing.lineUnitPriceMinor(full, fullScope.branch, before.modifiers,
                                                 unitByCode(full, before.unitCode),
                                                 variantById(full, before.variantId)));
        }
        EXPECT_EQ(resolveEffectiveTaxProfile(kept, profiles), resolveEffectiveTaxProfile(full, profiles));
        EXPECT_EQ(kept.taxProfileId, full.taxProfileId);
        // Everything but the product is the line as it was.
        CartLine withFullProduct = after;
        // With the full product put back, one equality covers the other fields of the line, with
        // no list of them to keep up to date.
        withFullProduct.productSnapshot = full;
        EXPECT_EQ(withFullProduct, before);
        // What no sale reads again stays in the catalogue.
        EXPECT_FALSE(kept.description);
        EXPECT_TRUE(kept.media.json().empty());
        EXPECT_TRUE(kept.barcodeDetails.empty());
        EXPECT_TRUE(kept.modifierGroups.empty());
    }
}

// Builds the row by hand with the complete lines as one array in the header, then expects whole
// products back, not cut ones.
TEST(StoredCartLineTest, RowsThatHoldTheWholeProductStillLoadIt) {
    const PosCart cart = cartOfFullProducts();
    StoredCartRows rows = cartRowsOf(storedCartForm(cart, DateTime::now()));
    Json older = Json::array();
    for (const CartLine& line : cart.lines) {
        older.push_back(line.toJson());
    }
    rows.header.linesJson = older.dump();
    // With the separate texts gone, the lines can only come from the header.
    rows.lineTexts.clear();
    EXPECT_EQ(cartFromRows(rows).lines, cart.lines);
}

TEST(StoredSaleRowTest, TheRowKeepsThePayloadInItsOwnColumnAndReadsBackTheSale) {
    PosSaleRecord sale = test::fullSale();
    sale.cartSnapshot = cartOfFullProducts();
    const DateTime now = *DateTime::fromFields(2025, 3, 1, 10, 15, 42, 750);
    const db::PosSaleEntry row = saleRowOf(saleToCompanion(sale, now));

    const Json stored = Json::parse(row.saleJson);
    // The payload has its own column; a second copy inside the sale's JSON would store it twice.
    EXPECT_FALSE(stored.contains("remotePayload"));
    ASSERT_TRUE(row.remotePayloadJson);
    EXPECT_EQ(Json::parse(*row.remotePayloadJson), sale.remotePayload->json());

    const PosSaleRecord read = saleFromEntry(row);
    // The products differ on purpose after reading. Each is first checked against its cut form and
    // then taken over into the expected sale, so the final equality judges everything else.
    PosSaleRecord expected = sale;
    for (std::size_t i = 0; i < sale.cartSnapshot.lines.size(); ++i) {
        expected.cartSnapshot.lines[i].productSnapshot = read.cartSnapshot.lines[i].productSnapshot;
        EXPECT_EQ(read.cartSnapshot.lines[i].productSnapshot,
                  PosProduct::fromJson(storedLineProductJson(sale.cartSnapshot.lines[i].productSnapshot)));
    }
    EXPECT_EQ(read, expected);

    // A sale without a payload must come back without one, not with an empty one.
    PosSaleRecord unsent = sale;
    unsent.remotePayload.reset();
    EXPECT_FALSE(saleFromEntry(saleRowOf(saleToCompanion(unsent, now))).remotePayload);
}

TEST(StoredSaleRowTest, RowsOfTheOlderFormLoadTheirOwnPayloadAndWholeProducts) {
    const PosSaleRecord sale = test::fullSale();
    db::PosSaleEntry row = saleRowOf(saleToCompanion(sale, DateTime::now()));
    row.saleJson = sale.toJson().dump();
    // The older rows held the payload in both places; the record's own copy is the one read.
    row.remotePayloadJson = Json{{"client_reference", "stale"}}.dump();
    // Equality with the sale shows that the stale payload in the second column was passed over.
    EXPECT_EQ(saleFromEntry(row), sale);

    // JSON that breaks off must raise an error instead of giving a half-filled sale.
    row.saleJson = "{\"localId\":";
    EXPECT_ANY_THROW(saleFromEntry(row));
}

}  // namespace
}  // namespace nelvo
