/*
 * Checks how the lines of a past sale are judged before they go back into a cart.
 * makeRestoreLineDraft pairs a sold line with the product as it is now, review() turns a list of
 * such drafts into a snapshot for one store and document type, and the tests read statuses,
 * counts, a preview cart or the final selections from that snapshot. Drafts are plain values that
 * a test may edit, and the snapshot is built again after each edit. The last test checks the
 * choice of the first unit on its own.
 */
#include "features/sale/domain/restore_line_assessment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

// Stock is tracked so that the stock figure limits what can be restored. The price is in minor
// units and the store is the one review() puts in its context.
PosProduct stocked(const std::string& id, double stock, std::int64_t price = 1000) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = "Product " + id;
    p.priceMinor = price;
    p.trackInventory = true;
    p.stockOnHand = stock;
    return p;
}

// The price is not read from the product. A product stocked at another price than 1000 needs the
// same price passed here, as the tax test does with 250000, or the line would count as repriced.
// The snapshot is the product at the time of sale; today's product goes to makeRestoreLineDraft
// separately.
CartLine soldLine(const std::string& id, const PosProduct& product, double quantity,
                  std::int64_t price = 1000) {
    CartLine line;
    line.id = id;
    line.productId = product.id;
    line.productName = product.name;
    line.quantity = quantity;
    line.unitPriceMinor = price;
    line.baseUnitPriceMinor = price;
    line.productSnapshot = product;
    return line;
}

// Passes no tax profiles, so the totals in its snapshots are plain sums of the lines.
RestoreReviewSnapshot review(const std::vector<RestoreLineDraft>& drafts, std::string documentType = "sale") {
    RestoreReviewContext context;
    context.storeId = "MAIN";
    context.documentType = std::move(documentType);
    return buildRestoreReviewSnapshot(drafts, context);
}

// Keeps the order of the assessments, so one comparison covers both the statuses and which line
// has which.
std::vector<RestoreStatus> statuses(const RestoreReviewSnapshot& snapshot) {
    std::vector<RestoreStatus> out;
    for (const RestoreLineAssessment& a : snapshot.assessments) {
        out.push_back(restoreStatusOf(a));
    }
    return out;
}

TEST(RestoreLineAssessment, RulesForOneLineOrTwo) {
    const PosProduct five = stocked("p-1", 5);
    PosProduct noUnits = stocked("p-2", 10);
    // An empty unit list does not block a product, as the first case shows with a product that has
    // none. Here the list has an entry but no enabled one, and that makes the line unavailable.
    noUnits.units = {PosUnit{.code = "pc", .name = "Piece", .isEnabled = false}};
    PosProduct empty = stocked("p-3", 0);
    PosProduct inactive = stocked("p-4", 10);
    inactive.isActive = false;

    struct Case {
        const char* name;
        std::vector<RestoreLineDraft> drafts;
        std::string documentType;
        std::vector<RestoreStatus> expected;
    };
    // Under a sale, lines of one item draw on its stock in order: 4 of 5 leaves 1, so the 3 on the
    // next line is too many. Under a quotation or a delivery note the stock does not hold a line
    // back.
    const std::vector<Case> cases = {
        {"4 and 3 of one item with 5 left",
         {makeRestoreLineDraft(soldLine("l1", five, 4), five),
          makeRestoreLineDraft(soldLine("l2", five, 3), five)},
         "sale",
         {RestoreStatus::ready, RestoreStatus::adjustQuantity}},
        {"every unit disabled",
         {makeRestoreLineDraft(soldLine("l1", noUnits, 1), noUnits)},
         "sale",
         {RestoreStatus::unavailable}},
        {"inactive product",
         {makeRestoreLineDraft(soldLine("l1", inactive, 1), inactive)},
         "sale",
         {RestoreStatus::unavailable}},
        {"nothing left",
         {makeRestoreLineDraft(soldLine("l1", empty, 1), empty)},
         "sale",
         {RestoreStatus::outOfStock}},
        {"nothing left under a quotation",
         {makeRestoreLineDraft(soldLine("l1", empty, 1), empty)},
         "quotation",
         {RestoreStatus::ready}},
        {"3 and 3 with 5 left under a delivery note",
         {makeRestoreLineDraft(soldLine("l1", five, 3), five),
          makeRestoreLineDraft(soldLine("l2", five, 3), five)},
         "delivery_note",
         {RestoreStatus::ready, RestoreStatus::ready}},
        {"product gone",
         {makeRestoreLineDraft(soldLine("l1", five, 1), std::nullopt)},
         "sale",
         {RestoreStatus::missing}},
        // A line sold with no quantity starts unselected, yet its flag comes before "Skipped".
        {"quantity 0",
         {makeRestoreLineDraft(soldLine("l1", five, 0), five)},
         "sale",
         {RestoreStatus::enterQuantity}},
    };
    for (const Case& c : cases) {
        // The case name is printed because the rows all fail at this same statement.
        EXPECT_EQ(statuses(review(c.drafts, c.documentType)), c.expected) << c.name;
    }
}

TEST(RestoreLineAssessment, ALaterLineOfTheSameItemGetsWhatTheEarlierOnesLeft) {
    const PosProduct six = stocked("p-1", 6);
    std::vector<RestoreLineDraft> drafts = {makeRestoreLineDraft(soldLine("l1", six, 5), six),
                                            makeRestoreLineDraft(soldLine("l2", six, 5), six)};
    RestoreReviewSnapshot snapshot = review(drafts);
    // The first line takes 5 of 6, which leaves 1. Whole numbers this small are exact in a double,
    // so a plain comparison works.
    ASSERT_EQ(snapshot.assessments[1].availableQuantity, 1.0);
    EXPECT_TRUE(snapshot.assessments[1].exceedsStock);
    EXPECT_EQ(restoreStatusTone(restoreStatusOf(snapshot.assessments[1])), RestoreStatusTone::warning);
    // The line that exceeds the stock stays out of the preview, so the total is 5 x 1000 = 5000
    // and not 10000.
    EXPECT_EQ(snapshot.previewCart.lines.size(), 1u);
    ASSERT_TRUE(snapshot.previewCart.totals);
    EXPECT_EQ(snapshot.previewCart.totals->grandTotalMinor, 5000);
    const RestoreReviewCounts counts = restoreReviewCounts(snapshot);
    // One selected line that is not ready blocks the whole restore, even though the other line is
    // ready.
    EXPECT_EQ(counts.selectedNotReady, 1);
    EXPECT_FALSE(counts.canRestore());

    // Left out, the first line takes nothing from the second.
    drafts[0].selected = false;
    // With the first line deselected the second has all 6 to draw on and its 5 fit. A skipped line
    // does not block the restore.
    snapshot = review(drafts);
    EXPECT_EQ(statuses(snapshot), (std::vector{RestoreStatus::skipped, RestoreStatus::ready}));
    EXPECT_TRUE(restoreReviewCounts(snapshot).canRestore());

    // Above stock by no more than a millionth still fits.
    drafts[0].selected = true;
    drafts[0].quantity = 3;
    // After the first 3 there are 3 left, and 3.0000005 is above that by half a millionth.
    drafts[1].quantity = 3.0000005;
    EXPECT_EQ(statuses(review(drafts)), (std::vector{RestoreStatus::ready, RestoreStatus::ready}));
}

TEST(RestoreLineAssessment, ChangedPricesAndVariantsAreRefreshedAndSaidSo) {
    FormatContext format;
    const PosProduct sold = stocked("p-1", 10, 1000);
    const PosProduct dearer = stocked("p-1", 10, 1250);
    // Sold at 1000, priced 1250 today: the review takes the current price and marks the line as
    // refreshed.
    RestoreReviewSnapshot snapshot = review({makeRestoreLineDraft(soldLine("l1", sold, 2), dearer)});
    const RestoreLineAssessment& a = snapshot.assessments[0];
    EXPECT_EQ(restoreStatusOf(a), RestoreStatus::refreshed);
    EXPECT_EQ(a.unitPriceMinor, 1250);
    const QString meta = restoreAssessmentMeta(a, format);
    // The amounts themselves are left out of the check, since their look depends on the format.
    EXPECT_TRUE(meta.startsWith(QStringLiteral("Available now: 10 • Current price: "))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral(" (was "))) << meta.toStdString();
    ASSERT_TRUE(a.previewLine);
    EXPECT_EQ(a.previewLine->id, "restore-preview-l1");
    EXPECT_EQ(a.previewLine->unitPriceMinor, 1250);

    // The sold variant is gone but one is still active: it is taken.
    PosProduct variants = stocked("p-2", 10);
    variants.variants = {PosVariant{.id = "old", .name = "Old", .isActive = false},
                         PosVariant{.id = "new", .name = "New", .isActive = true}};
    CartLine line = soldLine("l2", variants, 1);
    line.variantId = "old";
    const RestoreLineDraft draft = makeRestoreLineDraft(line, variants);
    // The replacement is made when the draft is created, before a review is built.
    EXPECT_EQ(draft.variantId, "new");
    snapshot = review({draft});
    EXPECT_EQ(restoreStatusOf(snapshot.assessments[0]), RestoreStatus::refreshed);
    EXPECT_TRUE(restoreAssessmentMeta(snapshot.assessments[0], format)
                    .endsWith(QStringLiteral("Selection updated to the current catalog")));

    // With two active variants the cashier must choose.
    variants.variants.push_back(PosVariant{.id = "other", .name = "Other", .isActive = true});
    // Two active variants leave no single replacement, so none is taken and the price stays 0
    // until one is chosen.
    snapshot = review({makeRestoreLineDraft(line, variants)});
    EXPECT_EQ(restoreStatusOf(snapshot.assessments[0]), RestoreStatus::selectVariant);
    EXPECT_EQ(snapshot.assessments[0].unitPriceMinor, 0);

    // A deleted product: nothing available, no price.
    snapshot = review({makeRestoreLineDraft(soldLine("l3", sold, 1), std::nullopt)});
    EXPECT_EQ(restoreAssessmentMeta(snapshot.assessments[0], format), QStringLiteral("Available now: 0"));
}

TEST(RestoreLineAssessment, TheResultHoldsSelectedReadyLinesInOrderWithDraftQuantities) {
    const PosProduct a = stocked("p-1", 10);
    const PosProduct b = stocked("p-2", 10);
    std::vector<RestoreLineDraft> drafts = {makeRestoreLineDraft(soldLine("l1", a, 2), a),
                                            makeRestoreLineDraft(soldLine("l2", b, 1), std::nullopt),
                                            makeRestoreLineDraft(soldLine("l3", b, 4), b),
                                            makeRestoreLineDraft(soldLine("l4", a, 1), a)};
    // Sold as 4 and edited to 1.5: the result must carry the edited quantity, while its line is
    // still the sold one.
    drafts[2].quantity = 1.5;
    drafts[3].selected = false;
    const RestoreCartReviewResult result = restoreSelectionsOf(review(drafts));
    ASSERT_EQ(result.selections.size(), 2u);
    EXPECT_EQ(result.selections[0].line.id, "l1");
    EXPECT_EQ(result.selections[0].quantity, 2);
    EXPECT_EQ(result.selections[1].line.id, "l3");
    EXPECT_EQ(result.selections[1].quantity, 1.5);
    EXPECT_EQ(result.selections[1].product.id, "p-2");
}

// The review's total is the cart's: a taxed product brings its tax, as the cart pane shows it.
TEST(RestoreLineAssessment, TheReviewsTotalCarriesTheProductsTax) {
    PosProduct taxed = stocked("p-1", 10, 250000);
    taxed.taxProfileId = "vat-std";
    PosTaxProfile vat;
    vat.id = "vat-std";
    vat.storeId = "MAIN";
    vat.rate = 16.5;
    const std::vector<RestoreLineDraft> drafts = {
        makeRestoreLineDraft(soldLine("l1", taxed, 1, 250000), taxed)};
    // Built by hand because review() has no way to pass tax profiles. The product points to its
    // profile by id, so the two ids must match.
    RestoreReviewContext context;
    context.storeId = "MAIN";
    context.taxProfiles = {vat};
    const RestoreReviewSnapshot shown = buildRestoreReviewSnapshot(drafts, context);
    ASSERT_TRUE(shown.previewCart.totals.has_value());
    // The tax is added on top: 250000 x 16.5 % = 41250, and 250000 + 41250 = 291250.
    EXPECT_EQ(shown.previewCart.totals->grandTotalMinor, 291250);
}

TEST(RestoreLineAssessment, InitialUnitPrefersTheSoldThenTheSaleThenTheBaseUnit) {
    PosProduct product = stocked("p-1", 10);
    product.units = {PosUnit{.code = "box", .name = "Box"}, PosUnit{.code = "pc", .name = "Piece"},
                     PosUnit{.code = "kg", .name = "Kilo", .isEnabled = false}};
    product.saleUnitCode = "pc";
    product.baseUnitCode = "box";
    CartLine line = soldLine("l1", product, 1);
    line.unitCode = "kg";
    // The line was sold in kg, which is now disabled, so the sale unit is next in turn.
    EXPECT_EQ(initialUnitCode(line, product), "pc");
    line.unitCode = "box";
    EXPECT_EQ(initialUnitCode(line, product), "box");
    product.saleUnitCode = "gone";
    line.unitCode = std::nullopt;
    // With no sold unit and a sale unit that is not in the list, the base unit is what remains.
    EXPECT_EQ(initialUnitCode(line, product), "box");
    line.unitCode = "kg";
    // Without a product there is no unit list to check against, so the sold code is kept as it is.
    EXPECT_EQ(initialUnitCode(line, std::nullopt), "kg");
}

}  // namespace
}  // namespace nelvo
