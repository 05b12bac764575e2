/*
 * Checks the draft of one supplier product link, which keeps its numbers as editable texts. A
 * draft starts empty for a product or is filled from a stored record, where decimalText turns
 * numbers into text. copyWith applies the edits to a copy, and toPayload reads the texts back into
 * typed JSON members. Text that cannot be read becomes null for the lead time and 0.0 for quantity
 * and cost.
 */
#include "features/operations/domain/supplier_product_link_draft.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nelvo {
namespace {

// Whole numbers lose their fraction, so 7.0 gives "7", and negative zero loses its sign. Among the
// small values 0.000001 is still written out while 2e-7 takes an exponent, without the zero
// padding that printf would add ("2e-07").
TEST(SupplierProductLinkDraftTest, DecimalTextIsTheShortestRoundTripWithExponentsOnlyForTinyValues) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7.0, "7"},           {12.0, "12"},   {0.5, "0.5"},   {2.5, "2.5"},
        {0.125, "0.125"},     {2e-7, "2e-7"}, {1e-7, "1e-7"}, {0.000001, "0.000001"},
        {-3.0, "-3"},         {0.1, "0.1"},   {-0.0, "0"},    {1234567.25, "1234567.25"},
        {1.5e-10, "1.5e-10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupplierProductLinkDraft::decimalText(c.value), c.text) << c.value;
    }
}

// Each case changes one text of the same base draft and reads one member of the payload. The
// designated initialisers leave the other changes unset, so those members keep the base values.
TEST(SupplierProductLinkDraftTest, ThePayloadReadsTypedTextsAndSendsItsMembersInOrder) {
    const struct {
        const char* name;
        SupplierProductLinkDraft::Changes changes;
        const char* member;
        Json expected;
    } cases[] = {
        {"blank lead time", {.leadTimeDaysText = " "}, "lead_time_days", nullptr},
        {"lead time", {.leadTimeDaysText = " 14 "}, "lead_time_days", 14},
        {"fractional lead time", {.leadTimeDaysText = "2.5"}, "lead_time_days", nullptr},
        {"lead time in words", {.leadTimeDaysText = "ten"}, "lead_time_days", nullptr},
        {"quantity", {.minOrderQuantityText = "6.25"}, "min_order_quantity", 6.25},
        {"typed quantity", {.minOrderQuantityText = "12.50"}, "min_order_quantity", 12.5},
        {"empty quantity", {.minOrderQuantityText = ""}, "min_order_quantity", 0.0},
        {"quantity in words", {.minOrderQuantityText = "many"}, "min_order_quantity", 0.0},
        {"infinite quantity", {.minOrderQuantityText = "inf"}, "min_order_quantity", 0.0},
        {"half a number", {.minOrderQuantityText = "4abc"}, "min_order_quantity", 0.0},
        {"cost", {.lastPurchaseCostText = "+3.75"}, "last_purchase_cost", 3.75},
        {"sku", {.supplierSku = std::optional<std::string>("  Z-1 ")}, "supplier_sku", "Z-1"},
        {"blank sku", {.supplierSku = std::optional<std::string>("   ")}, "supplier_sku", nullptr},
        {"cleared sku", {.supplierSku = std::optional<std::string>()}, "supplier_sku", nullptr},
        {"preferred", {.isPreferred = true}, "is_preferred", true},
    };
    // The base stays unchanged through the loop, since copyWith returns a new draft; the checks
    // after the loop rely on that.
    const SupplierProductLinkDraft base = SupplierProductLinkDraft::forProduct("p1", "USD");
    for (const auto& c : cases) {
        // The whole text must be a number: "4abc" gives 0.0 and not 4, and "inf" gives 0.0 because
        // it is not finite. A lead time must also be whole, so "2.5" gives null and is not cut to
        // 2.
        const Json payload = base.copyWith(c.changes).toPayload();
        EXPECT_EQ(payload.at(c.member), c.expected) << c.name;
        // Json treats the integer 0 and the real 0.0 as equal, so the comparison above would miss
        // a change of type. This check keeps quantity and cost written with a decimal point.
        if (c.expected.is_number_float()) {
            EXPECT_TRUE(payload.at(c.member).is_number_float()) << c.name << ": always a real number";
        }
    }
    const Json payload = base.toPayload();
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"store_product_id", "store_product_variant_id", "supplier_sku",
                                              "supplier_barcode", "is_preferred", "lead_time_days",
                                              "min_order_quantity", "last_purchase_cost", "currency_code"}));
    // Compares the exact bytes as well, which fixes the nulls, the member order and the "0.0"
    // form. The adjacent raw strings join into one text without spaces.
    EXPECT_EQ(
        base.toPayload().dump(),
        R"({"store_product_id":"p1","store_product_variant_id":null,"supplier_sku":null,)"
        R"("supplier_barcode":null,"is_preferred":false,"lead_time_days":null,"min_order_quantity":0.0,)"
        R"("last_purchase_cost":0.0,"currency_code":"USD"})");
}

// Follows a record into texts and back out: a lead time of 7 becomes "7" and is sent as the number
// 7, and a quantity of 10.0 becomes "10". The variant and barcode must pass through untouched, or
// saving the form would drop them from the stored link.
TEST(SupplierProductLinkDraftTest, AStoredLinkBecomesEditableTextsAndKeepsWhatThePageCannotEdit) {
    SupplierProductLinkRecord record;
    record.storeProductId = "p1";
    record.storeProductVariantId = "v-blue";
    record.supplierSku = "B-2";
    record.supplierBarcode = "999";
    record.isPreferred = true;
    record.leadTimeDays = 7;
    record.minOrderQuantity = 10.0;
    record.lastPurchaseCost = 2.5;
    SupplierProductLinkDraft draft = SupplierProductLinkDraft::fromRecord(record, "EUR");
    EXPECT_EQ(draft.leadTimeDaysText, "7");
    EXPECT_EQ(draft.minOrderQuantityText, "10");
    EXPECT_EQ(draft.lastPurchaseCostText, "2.5");
    EXPECT_EQ(draft.currencyCode, "EUR") << "a link without a currency takes the fallback";
    EXPECT_EQ(draft.key(), (SupplierLinkKey{"p1", "v-blue"}));
    const Json payload = draft.toPayload();
    EXPECT_EQ(payload["store_product_variant_id"], "v-blue");
    EXPECT_EQ(payload["supplier_barcode"], "999");
    EXPECT_EQ(payload["lead_time_days"], 7);

    // The same record is changed and read again, now with its own currency and no lead time. The
    // missing number becomes an empty text and not "0", which would read back as a lead time of
    // zero days.
    record.currencyCode = "sdg";
    record.leadTimeDays.reset();
    draft = SupplierProductLinkDraft::fromRecord(record, "EUR");
    EXPECT_EQ(draft.currencyCode, "sdg") << "the link's own currency, case unchanged";
    EXPECT_EQ(draft.leadTimeDaysText, "");
    EXPECT_EQ(draft.toPayload()["currency_code"], "sdg");

    // In a new link the lead time starts blank, meaning unknown, while quantity and cost start at
    // "0".
    const SupplierProductLinkDraft fresh = SupplierProductLinkDraft::forProduct("p1", "USD");
    EXPECT_FALSE(fresh.isPreferred);
    EXPECT_EQ(fresh.leadTimeDaysText, "");
    EXPECT_EQ(fresh.minOrderQuantityText, "0");
    EXPECT_EQ(fresh.lastPurchaseCostText, "0");
    EXPECT_FALSE(fresh.storeProductVariantId || fresh.supplierSku || fresh.supplierBarcode);
}

}  // namespace
}  // namespace nelvo
