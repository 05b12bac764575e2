/*
 * Checks how catalogue records are read from the service's snake_case JSON by fromApi, and where
 * that differs from the stored camelCase form read by fromJson. The service reader fills gaps with
 * defaults and tolerates many wrong types, though a few whole-number fields still throw. The
 * stored reader throws when a required field is absent or a date can't be read. Amounts arrive
 * from the service in major units and are kept in minor ones, a hundred to one.
 */
#include "core/json/json_decode_error.h"
#include "features/customers/domain/pos_important_date.h"
#include "features/products/domain/pos_branch_availability.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_modifier_group.h"
#include "features/products/domain/pos_packaging_level.h"
#include "features/products/domain/pos_tax_profile.h"
#include "features/products/domain/pos_unit.h"
#include "features/products/domain/pos_variant.h"

#include "fixed_clock.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PosUnitFromApi, DefaultsDifferFromTheLocalForm) {
    // The flag arrives as text, not as a boolean, so it reads as false below instead of failing.
    const PosUnit service = PosUnit::fromApi(Json{{"code", "box"}, {"is_base_unit", "true"}});
    EXPECT_EQ(service.id, std::nullopt);
    EXPECT_EQ(service.unitType, "piece");
    // A missing factor is 0 in the service form but 1 in the stored form, as the last check of
    // this group shows.
    EXPECT_EQ(service.conversionFactor, 0);
    EXPECT_FALSE(service.isBaseUnit);
    EXPECT_TRUE(service.isEnabled);
    EXPECT_EQ(PosUnit::fromJson(Json{{"code", "box"}, {"name", "Box"}}).conversionFactor, 1);

    // A whole number written with a decimal point is accepted, but the same number as text throws,
    // unlike the flag above.
    EXPECT_EQ(PosUnit::fromApi(Json{{"precision", 2.0}}).precision, 2);
    EXPECT_THROW(PosUnit::fromApi(Json{{"precision", "2"}}), JsonDecodeError);
    // With no localized_name at the top level, the names come from the metadata. The parentheses
    // around TextMap keep the macro from splitting its argument at the commas.
    EXPECT_EQ(
        PosUnit::fromApi(Json::parse(R"({"metadata":{"localized_name":{"fr":"Boîte"}}})")).localizedName,
        (TextMap{{"fr", "Boîte"}}));
}

TEST(PosUnit, EffectiveConversionFactorNeverSellsForNothing) {
    struct Case {
        double factor;
        double effective;
    };
    // Whatever is not above zero counts as 1. NaN needs its own case because every ordered
    // comparison with it is false, so a test for "zero or less" would let it through.
    const Case cases[] = {
        {12, 12}, {0.5, 0.5}, {0, 1}, {-3, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const Case& c : cases) {
        PosUnit unit;
        unit.conversionFactor = c.factor;
        EXPECT_EQ(unit.effectiveConversionFactor(), c.effective) << c.factor;
    }
    // The service form's missing factor reads 0, which counts as 1.
    EXPECT_EQ(PosUnit::fromApi(Json{{"code", "box"}}).effectiveConversionFactor(), 1);
}

TEST(PosVariantFromApi, FlagsBarcodesAndAdjustment) {
    EXPECT_TRUE(PosVariant::fromApi(Json::object()).trackInventory);
    EXPECT_FALSE(PosVariant::fromApi(Json{{"track_inventory", false}}).trackInventory);
    // Only a real false turns tracking off; a missing flag and the number 0 both leave it on.
    EXPECT_TRUE(PosVariant::fromApi(Json{{"track_inventory", 0}}).trackInventory);

    // A null barcode falls back to primary_barcode, so both fields hold "123". When both are sent,
    // as in the next case, each keeps its own value.
    const PosVariant fallback = PosVariant::fromApi(Json{{"barcode", nullptr}, {"primary_barcode", "123"}});
    EXPECT_EQ(fallback.barcode, "123");
    EXPECT_EQ(fallback.primaryBarcode, "123");
    const PosVariant both = PosVariant::fromApi(Json{{"barcode", "A"}, {"primary_barcode", "B"}});
    EXPECT_EQ(both.barcode, "A");
    EXPECT_EQ(both.primaryBarcode, "B");
    EXPECT_EQ(PosVariant::fromApi(Json::object()).barcode, std::nullopt);

    // Text and numbers are both converted, sign included: "-0.5" becomes -50 and 1.5 becomes 150.
    EXPECT_EQ(PosVariant::fromApi(Json{{"price_adjustment", "-0.5"}}).priceAdjustmentMinor, -50);
    EXPECT_EQ(PosVariant::fromApi(Json{{"price_adjustment", 1.5}}).priceAdjustmentMinor, 150);
    // An empty localized_name counts as absent, so the names in the metadata are still used.
    EXPECT_EQ(PosVariant::fromApi(
                  Json::parse(R"({"localized_name":{},"metadata":{"localized_name":{"fr":"Rouge"}}})"))
                  .localizedName,
              (TextMap{{"fr", "Rouge"}}));
    EXPECT_EQ(PosVariant::fromApi(Json{{"option_values", {{"size", 42}}}}).optionValues,
              (TextMap{{"size", "42"}}));
}

TEST(PosBranchAvailabilityFromApi, OverridesAndFlags) {
    EXPECT_EQ(PosBranchAvailability::fromApi(Json{{"price_override", nullptr}}).priceOverrideMinor,
              std::nullopt);
    // Zero is a real override and must stay distinct from null, which means none. Text that is not
    // a number also gives 0, not an absent override.
    EXPECT_EQ(PosBranchAvailability::fromApi(Json{{"price_override", 0}}).priceOverrideMinor, 0);
    EXPECT_EQ(PosBranchAvailability::fromApi(Json{{"price_override", "oops"}}).priceOverrideMinor, 0);
    EXPECT_EQ(PosBranchAvailability::fromApi(Json{{"compare_at_price_override", "2.5"}})
                  .compareAtPriceOverrideMinor,
              250);
    EXPECT_TRUE(PosBranchAvailability::fromApi(Json{{"branch_id", 7}}).isSellable);
    EXPECT_EQ(PosBranchAvailability::fromApi(Json{{"branch_id", 7}}).branchId, "7");
    // The service form above decodes without a branch_id, but a stored record holding nothing
    // except isActive is refused.
    EXPECT_THROW(PosBranchAvailability::fromJson(Json{{"isActive", true}}), JsonDecodeError);
}

TEST(PosCategoryAndTaxProfile, ServiceAndLocalRules) {
    // A decimal comma makes the whole rate unreadable: "16,5" gives 0, neither 16.5 nor the 16
    // that a partial parse would return.
    const PosTaxProfile profile =
        PosTaxProfile::fromApi(Json{{"id", "t"}, {"rate", "16,5"}, {"is_inclusive", "true"}});
    EXPECT_EQ(profile.taxType, "vat");
    EXPECT_EQ(profile.rate, 0);
    EXPECT_FALSE(profile.isInclusive);
    EXPECT_EQ(PosTaxProfile::fromApi(Json{{"rate", "16.5"}}).rate, 16.5);
    EXPECT_THROW(PosCategory::fromApi(Json{{"sort_order", "1"}}), JsonDecodeError);
    EXPECT_EQ(PosCategory::fromApi(Json{{"sort_order", 4}}).sortOrder, 4);

    EXPECT_THROW(PosTaxProfile::fromJson(Json{{"id", "t"}, {"name", "VAT"}}), JsonDecodeError);
    EXPECT_TRUE(PosTaxProfile::fromJson(Json{{"id", "t"}, {"code", "V"}, {"name", "VAT"}}).isActive);

    // The numeric id is turned into text, and copyWith leaves the source record with that "1".
    const PosCategory category = PosCategory::fromApi(Json{{"id", 1}, {"name", "Tea"}});
    EXPECT_EQ(category.copyWith({.id = "cat-1"}).id, "cat-1");
    EXPECT_EQ(category.id, "1");
}

TEST(PosModifierGroupFromApi, OptionsAndSelectionBounds) {
    // A missing maximum stays absent and doesn't turn into 0, so callers must handle the empty
    // case.
    EXPECT_EQ(PosModifierGroup::fromApi(Json::object()).maxSelect, std::nullopt);
    EXPECT_EQ(PosModifierGroup::fromApi(Json{{"max_select", 3}}).maxSelect, 3);
    EXPECT_THROW(PosModifierGroup::fromApi(Json{{"max_select", "3"}}), JsonDecodeError);

    // Of the four entries, null and the empty object are dropped, so "b" moves up to index 1.
    const PosModifierGroup group = PosModifierGroup::fromApi(Json::parse(
        R"({"options":[{"id":"a","price_adjustment":"2.50"},null,{},{"id":"b","affects_inventory":"true"}]})"));
    // ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(group.options.size(), 2u);
    EXPECT_EQ(group.options[0].id, "a");
    EXPECT_EQ(group.options[0].priceAdjustmentMinor, 250);
    EXPECT_TRUE(group.options[0].isActive);
    EXPECT_FALSE(group.options[1].affectsInventory);
}

TEST(PosPackagingLevelForms, QuantitiesAndArchiveTime) {
    // An unreadable archive time from the service is read as none, while the stored form at the
    // end of this test throws for the same text.
    const PosPackagingLevel service = PosPackagingLevel::fromApi(Json{{"archived_at", "not a date"}});
    EXPECT_EQ(service.quantity, 0);
    EXPECT_EQ(service.baseQuantity, 0);
    EXPECT_EQ(service.archivedAt, std::nullopt);
    EXPECT_EQ(PosPackagingLevel::fromApi(Json{{"price_override", nullptr}}).priceOverrideMinor, std::nullopt);

    const Json local{{"id", "p"}, {"code", "C"}, {"name", "Carton"}};
    const PosPackagingLevel stored = PosPackagingLevel::fromJson(local);
    EXPECT_EQ(stored.quantity, 1);
    EXPECT_EQ(stored.baseQuantity, 1);
    // The unchanged record has just decoded, so the bad date is the only thing that can make this
    // copy throw.
    Json badDate = local;
    badDate["archivedAt"] = "not a date";
    EXPECT_THROW(PosPackagingLevel::fromJson(badDate), JsonDecodeError);
}

TEST(PosImportantDateForms, ServiceDateLocalDateAndServiceWriter) {
    const PosImportantDate dated =
        PosImportantDate::fromApi(Json{{"label", "Recall"}, {"date", "2025-03-01"}});
    // A date without a time reads as the start of that day.
    EXPECT_EQ(dated.date, *DateTime::fromFields(2025, 3, 1));

    // An undated entry takes the current time from the clock it is given. A fixed clock returns
    // the same time again for the expected value, so the two can be compared exactly.
    const test::FixedClock clock;
    const PosImportantDate undated = PosImportantDate::fromApi(Json::object(), clock);
    EXPECT_EQ(undated.label, "");
    EXPECT_EQ(undated.date, DateTime::now(clock));

    EXPECT_THROW(PosImportantDate::fromJson(Json{{"label", "x"}}), JsonDecodeError);
    EXPECT_THROW(PosImportantDate::fromJson(Json{{"label", "x"}, {"date", "soon"}}), JsonDecodeError);

    PosImportantDate afternoon;
    afternoon.label = "Best before";
    afternoon.date = *DateTime::fromFields(2025, 3, 1, 14, 30);
    // Only the day goes to the service, so 14:30 is lost, and an unset note leaves no key behind.
    EXPECT_EQ(afternoon.toApiJson(), (Json{{"label", "Best before"}, {"date", "2025-03-01"}}));
    afternoon.note = "Batch 7";
    // Comparing the text also pins the key order, with the note last.
    EXPECT_EQ(afternoon.toApiJson().dump(),
              R"({"label":"Best before","date":"2025-03-01","note":"Batch 7"})");
}

}  // namespace
}  // namespace nelvo
