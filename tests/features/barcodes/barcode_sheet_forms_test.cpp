/*
 * Checks the JSON maps that the barcode sheets' forms hand over for sending. The tests follow one
 * path: start or construct a form, set its public fields as the user would type them, call
 * result(), then compare key names, key order and values. Blank or unreadable text must come out
 * as null or as a fixed fallback, depending on the field. The forms with a reference also check
 * that changing the context type or the rule clears the reference chosen before.
 */
#include "features/barcodes/domain/barcode_sheet_forms.h"
#include "features/barcodes/domain/barcode_form_values.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Collects the key names in iteration order. The expected lists are not alphabetical, so comparing
// against them also requires a Json type that keeps insertion order.
std::vector<std::string> keys(const Json& map) {
    std::vector<std::string> out;
    for (const auto& [key, value] : map.items()) {
        out.push_back(key);
    }
    return out;
}

// Builds a rule whose source type, purpose and barcode type are the same in all tests, so an
// expected "warehouse" or "Code128" can be traced back to here.
PosBarcodeGenerationRule rule(std::string id, bool isDefault, std::string scope) {
    PosBarcodeGenerationRule r;
    r.id = std::move(id);
    // Reads r.id, not the parameter, because id has already been moved from.
    r.name = "Rule " + r.id;
    r.isDefault = isDefault;
    r.entityScope = std::move(scope);
    r.barcodeType = "Code128";
    r.sourceType = "internal_generated";
    r.purpose = "warehouse";
    return r;
}

TEST(BarcodeSheetForms, CreateMapKeepsEveryKeyInOrderWithTheTrimmedCode) {
    PosProduct product{.id = "p1", .name = "Tea", .units = {PosUnit{.code = "BX", .name = "Box"}}};
    const auto choices = barcodeReferenceChoices(product, "item_uom");
    // Stops the test here on a wrong count, since choices[0] is read next.
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].text, QStringLiteral("Box (BX)"));

    BarcodeCreateForm form;
    form.barcode = QStringLiteral(" 4006381333931 ");
    form.isPrimary = true;
    // The type goes in before the reference, because a change of type drops the reference, as the
    // end of this test shows.
    form.context.setContextType("item_uom");
    form.context.setReference(choices[0].value);
    Json map = form.result();
    EXPECT_EQ(keys(map), (std::vector<std::string>{"barcode", "barcode_type", "source_type", "purpose",
                                                   "context_type", "unit_code", "variant_key",
                                                   "packaging_level_id", "is_primary", "is_active"}));
    EXPECT_EQ(map["barcode"], "4006381333931");
    EXPECT_EQ(map["unit_code"], "BX");
    // References that don't belong to the context type stay in the map as null instead of being
    // left out.
    EXPECT_TRUE(map["variant_key"].is_null());
    EXPECT_TRUE(map["packaging_level_id"].is_null());
    EXPECT_EQ(map["is_primary"], true);

    // Leaving item_uom clears the unit, and going back doesn't restore it: the user has to choose
    // again.
    form.context.setContextType("variant");
    EXPECT_TRUE(form.result()["unit_code"].is_null());
    EXPECT_TRUE(form.context.missingReference());
    form.context.setContextType("item_uom");
    EXPECT_FALSE(form.context.reference().has_value());
}

TEST(BarcodeSheetForms, VariantsWithoutKeyAreOfferedByTheirId) {
    PosProduct product{.id = "p1", .name = "Shirt", .variants = {PosVariant{.id = "v-9", .name = "Red"}}};
    EXPECT_EQ(barcodeReferenceChoices(product, "variant")[0].value, "v-9");
    // The "item" context refers to the product itself, so there is nothing to choose from.
    EXPECT_TRUE(barcodeReferenceChoices(product, "item").empty());
}

TEST(BarcodeSheetForms, GenerateStartsOnTheDefaultRuleAndSendsItsValues) {
    // B comes second but is marked default, so it wins over list order, and its entity scope
    // becomes the form's context type.
    BarcodeGenerateForm form({rule("A", false, "item"), rule("B", true, "packaging_level")});
    EXPECT_EQ(form.selectedRuleId, "B");
    EXPECT_EQ(form.context.contextType, "packaging_level");
    // Set before the switch to A so that the clearing checked below has something to clear.
    form.context.packagingLevelId = "lvl";
    form.selectRule("A");
    EXPECT_EQ(form.context.contextType, "item");
    EXPECT_FALSE(form.context.packagingLevelId.has_value());
    const Json map = form.result();
    EXPECT_EQ(keys(map), (std::vector<std::string>{"rule_id", "context_type", "unit_code", "variant_key",
                                                   "packaging_level_id", "source_type", "purpose",
                                                   "barcode_type", "is_primary"}));
    EXPECT_EQ(map["rule_id"], "A");
    EXPECT_EQ(map["purpose"], "warehouse");
    // Unlike the create map, this one has no active flag.
    EXPECT_FALSE(map.contains("is_active"));
    // With no default among the rules, the first one is selected.
    EXPECT_EQ(BarcodeGenerateForm({rule("A", false, "item"), rule("C", false, "variant")}).selectedRuleId,
              "A");
}

TEST(BarcodeSheetForms, RuleMapFallsBackAndKeepsNineteenKeys) {
    PosBarcodeGenerationRule edited = rule("A", false, "item");
    edited.code = "R1";
    BarcodeRuleForm form = BarcodeRuleForm::start("s-1", edited);
    EXPECT_TRUE(form.result()["prefix"].is_null());
    // Only the first character of the padding text is kept, so "ab" becomes "a".
    form.paddingCharacter = QStringLiteral("ab");
    // Twenty nines don't fit even a 64-bit integer. The map must then hold 8, the same length a
    // fresh form gives, not a clamped or wrapped number.
    form.sequenceLength = QStringLiteral("99999999999999999999");
    form.step = QString();
    const Json map = form.result();
    EXPECT_EQ(map.size(), 19u);
    EXPECT_EQ(keys(map).front(), "store_id");
    EXPECT_EQ(keys(map).back(), "is_active");
    EXPECT_EQ(map["padding_character"], "a");
    EXPECT_EQ(map["sequence_length"], 8);
    EXPECT_EQ(map["step"], 1);
    // Without a rule to edit, start() fills in the defaults itself.
    const BarcodeRuleForm fresh = BarcodeRuleForm::start("s-1", std::nullopt);
    EXPECT_EQ(fresh.result()["barcode_type"], "Code128");
    EXPECT_EQ(fresh.result()["sequence_length"], 8);
}

TEST(BarcodeSheetForms, TemplateMapReadsNumbersOrNull) {
    BarcodeTemplateForm form = BarcodeTemplateForm::start("s-1", std::nullopt);
    form.code = QStringLiteral("T1");
    form.name = QStringLiteral("Shelf");
    Json map = form.result();
    EXPECT_EQ(map.size(), 12u);
    EXPECT_EQ(map["renderer"], "pdf");
    // None of these fields was filled in, so each key must be present with null, which is why the
    // size above is 12 even for a nearly empty form.
    for (const char* key : {"paper_width_mm", "paper_height_mm", "dpi", "columns", "rows", "template_body"}) {
        EXPECT_TRUE(map[key].is_null()) << key;
    }
    PosBarcodeLabelTemplate edited;
    edited.paperWidthMm = 80;
    edited.dpi = 203;
    form = BarcodeTemplateForm::start("s-1", edited);
    // The stored 80 turns into the text "80.0" in the form and is parsed back into a number by
    // result().
    EXPECT_EQ(form.paperWidth, QStringLiteral("80.0"));
    // Blanks count as no renderer, so the map falls back to "pdf".
    form.renderer = QStringLiteral("   ");
    map = form.result();
    // Checked separately because get<double>() would also accept an integer 80.
    EXPECT_TRUE(map["paper_width_mm"].is_number_float());
    EXPECT_EQ(map["paper_width_mm"].get<double>(), 80.0);
    EXPECT_EQ(map["dpi"], 203);
    EXPECT_EQ(map["renderer"], "pdf");
}

TEST(BarcodeSheetForms, BulkMapKeysDependOnTheChoices) {
    struct Case {
        const char* name;
        QString limit;
        std::optional<std::string> context;
        bool onlyFiltered;
        std::vector<std::string> products;
        Json expectedLimit;
        bool hasContexts;
        bool hasProducts;
    };
    // An emptied limit falls back to 250, while a typed "0" is kept as 0. The product ids are sent
    // only if the switch is on and the list has entries, so "switch off" and "no products" both
    // leave the key out.
    const std::vector<Case> cases{
        {"defaults", QStringLiteral("250"), std::nullopt, true, {"p1", "p2"}, 250, false, true},
        {"zero", QStringLiteral("0"), std::nullopt, true, {"p1"}, 0, false, true},
        {"emptied", QString(), "variant", true, {"p1"}, 250, true, true},
        {"switch off", QStringLiteral("10"), std::nullopt, false, {"p1"}, 10, false, false},
        {"no products", QStringLiteral("10"), std::nullopt, true, {}, 10, false, false},
    };
    for (const Case& c : cases) {
        // Puts the case name into each failure message of this round.
        SCOPED_TRACE(c.name);
        BulkGenerateForm form("s-1", {rule("A", false, "item"), rule("B", true, "item")}, c.products);
        EXPECT_EQ(form.selectedRuleId, "B");
        form.limit = c.limit;
        form.contextFilter = c.context;
        form.onlyCurrentFiltered = c.onlyFiltered;
        const Json map = form.result();
        EXPECT_EQ(map["limit"], c.expectedLimit);
        EXPECT_EQ(map.contains("contexts"), c.hasContexts);
        EXPECT_EQ(map.contains("product_ids"), c.hasProducts);
        // Whether the switch is offered depends on the products alone: "switch off" still offers
        // it.
        EXPECT_EQ(form.offersProductFilter(), !c.products.empty());
        // The map is const, and operator[] on a const Json must not be given a missing key, so the
        // value is read only where the key is expected.
        if (c.hasContexts) {
            EXPECT_EQ(map["contexts"], Json::array({"variant"}));
        }
    }
}

TEST(BarcodeSheetForms, PackagingLevelStartsAsANewPack) {
    // Without a level to edit, the quantities start at 1 and the packaging type at "pack", which
    // ends up inside the metadata object.
    PackagingLevelForm form = PackagingLevelForm::start(std::nullopt);
    form.code = QStringLiteral(" PK6 ");
    form.name = QStringLiteral("Pack");
    Json map = form.result();
    EXPECT_EQ(keys(map), (std::vector<std::string>{"code", "name", "description", "unit_code", "quantity",
                                                   "base_quantity", "price_override", "is_default",
                                                   "is_sellable", "is_active", "metadata"}));
    EXPECT_EQ(map["code"], "PK6");
    EXPECT_EQ(map["quantity"].get<double>(), 1.0);
    EXPECT_EQ(map["base_quantity"].get<double>(), 1.0);
    EXPECT_TRUE(map["price_override"].is_null());
    EXPECT_TRUE(map["unit_code"].is_null());
    EXPECT_EQ(map["metadata"], Json({{"packaging_type", "pack"}}));
    // The form takes the price in major units as text, so "2.5" is sent as the number 2.5.
    form.priceOverride = QStringLiteral("2.5");
    EXPECT_EQ(form.result()["price_override"].get<double>(), 2.5);

    // Stored prices are in minor units: 1250 must show as "12.50". No packaging type is given
    // here, so the form falls back to "pack".
    PosPackagingLevel edited{.id = "l1", .code = "C24", .name = "Carton", .priceOverrideMinor = 1250};
    const PackagingLevelForm editing = PackagingLevelForm::start(edited);
    EXPECT_EQ(editing.priceOverride, QStringLiteral("12.50"));
    EXPECT_EQ(editing.packagingType, "pack");
}

TEST(BarcodeFormValues, DigitsOnlyDropsEverythingElse) {
    EXPECT_EQ(barcode_forms::digitsOnly(QStringLiteral("1a2-3 b")), QStringLiteral("123"));
    // The sign needs its own care: the whole part of -5 / 100 is 0, which carries no minus.
    EXPECT_EQ(barcode_forms::moneyTextFromMinor(-5), QStringLiteral("-0.05"));
    // Text that is only partly a number gives no value, rather than the 1.2 at its start.
    EXPECT_FALSE(barcode_forms::nullableDouble(QStringLiteral("1.2.3")).has_value());
}

}  // namespace
}  // namespace nelvo
