/*
 * Pins down how barcode records are read from JSON. The fromApi readers take the service's
 * snake_case keys, fill in defaults and infer a barcode's context, while fromJson reads the stored
 * camelCase form and infers nothing. Both throw JsonDecodeError for values they cannot accept. The
 * PosBarcodeCatalog functions tested first supply the same normalizing and context rules that the
 * fromApi tests then expect in whole records.
 */
#include "features/products/domain/pos_barcode.h"
#include "core/json/json_decode_error.h"
#include "features/barcodes/domain/pos_barcode_bulk_generate_result.h"
#include "features/products/domain/pos_barcode_catalog.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Spaces, tabs and line breaks go wherever they stand, while letter case and hyphens stay, so
// "AbC" and "abc" remain different codes.
TEST(PosBarcodeCatalog, NormalizeRemovesWhiteSpaceOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {" 12 3 ", "123"}, {" 1 2\t3 ", "123"}, {"abc-1", "abc-1"}, {"AbC", "AbC"}, {"   ", ""},
        {"", ""},          {"12\r\n34", "1234"}};
    for (const auto& [raw, normalized] : cases) {
        EXPECT_EQ(PosBarcodeCatalog::normalize(raw), normalized) << raw;
    }
}

TEST(PosBarcodeCatalog, InferContext) {
    struct Case {
        std::optional<std::string_view> packagingLevelId, unitCode, variantKey, contextType;
        const char* context;
    };
    // The first value that is not blank decides, in this order: an explicit context type
    // (trimmed), the packaging level, the variant key, the unit code, and finally "item". That is
    // why "pk" beats "red" in the second case, and why a variant key of two blanks gives way to
    // the unit "box".
    const Case cases[] = {
        {std::nullopt, "box", "red", std::nullopt, "variant"},
        {"pk", "box", "red", std::nullopt, "packaging_level"},
        {"pk", "box", "red", "item", "item"},
        {std::nullopt, std::nullopt, std::nullopt, " variant ", "variant"},
        {std::nullopt, "box", std::nullopt, std::nullopt, "item_uom"},
        {std::nullopt, "box", "  ", std::nullopt, "item_uom"},
        {" ", std::nullopt, std::nullopt, "  ", "item"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            PosBarcodeCatalog::inferContext(c.packagingLevelId, c.unitCode, c.variantKey, c.contextType),
            c.context);
    }
}

TEST(PosBarcodeCatalog, DefaultContextReference) {
    EXPECT_EQ(PosBarcodeCatalog::defaultContextReference("variant", std::nullopt, std::nullopt, "v-9",
                                                         std::nullopt),
              "v-9");
    // Just a missing variant key falls back to the variant id "v-9". An empty key counts as given
    // and yields an empty reference.
    EXPECT_EQ(PosBarcodeCatalog::defaultContextReference("variant", std::nullopt, std::nullopt, "v-9", ""),
              "");
    EXPECT_EQ(
        PosBarcodeCatalog::defaultContextReference("variant", std::nullopt, std::nullopt, "v-9", " red "),
        "red");
    // A context the function does not know gives "item", whatever ids are passed. A known one
    // whose own id is missing gives an empty text and does not borrow another id.
    EXPECT_EQ(PosBarcodeCatalog::defaultContextReference("unit", "pk", "box", "v", "k"), "item");
    EXPECT_EQ(PosBarcodeCatalog::defaultContextReference("packaging_level", std::nullopt, "box", "v", "k"),
              "");
    EXPECT_EQ(PosBarcodeCatalog::defaultContextReference("item_uom", "pk", " box", "v", "k"), "box");
}

TEST(PosBarcodeFromApi, OnlyABarcode) {
    const PosBarcode code = PosBarcode::fromApi(Json{{"barcode", " 12 3 "}});
    // The raw text is kept as it came, blanks included; the cleaned form goes into its own field.
    EXPECT_EQ(code.barcode, " 12 3 ");
    EXPECT_EQ(code.normalizedBarcode, "123");
    EXPECT_EQ(code.barcodeType, "EAN13");
    EXPECT_EQ(code.sourceType, "external_standard");
    EXPECT_EQ(code.purpose, "sale");
    EXPECT_EQ(code.contextType, "item");
    EXPECT_EQ(code.contextReference, std::nullopt);
    EXPECT_FALSE(code.isPrimary);
    EXPECT_TRUE(code.isActive);
    EXPECT_EQ(code.sortOrder, 0);

    const PosBarcode empty = PosBarcode::fromApi(Json{{"id", "b"}});
    EXPECT_EQ(empty.barcode, "");
    EXPECT_EQ(empty.normalizedBarcode, "");
    // A normalized code sent by the service is taken as it is and not worked out again from the
    // barcode.
    EXPECT_EQ(PosBarcode::fromApi(Json{{"barcode", "1 2"}, {"normalized_barcode", "X"}}).normalizedBarcode,
              "X");
}

TEST(PosBarcodeFromApi, ContextAndFlags) {
    const Json variantAndUnit{{"barcode", "1"}, {"variant_key", "red"}, {"unit_code", "box"}};
    EXPECT_EQ(PosBarcode::fromApi(variantAndUnit).contextType, "variant");
    Json withLevel = variantAndUnit;
    withLevel["packaging_level_id"] = "pk";
    EXPECT_EQ(PosBarcode::fromApi(withLevel).contextType, "packaging_level");
    withLevel["context_type"] = "item";
    EXPECT_EQ(PosBarcode::fromApi(withLevel).contextType, "item");
    EXPECT_EQ(PosBarcode::fromApi(Json{{"context_type", " variant "}}).contextType, "variant");

    // Flags accept real booleans only. Any other value leaves the default, so the text "true" does
    // not make a code primary and the number 0 does not switch one off. A number field is
    // stricter: text in sort_order throws.
    EXPECT_FALSE(PosBarcode::fromApi(Json{{"is_primary", "true"}}).isPrimary);
    EXPECT_TRUE(PosBarcode::fromApi(Json{{"is_active", 0}}).isActive);
    EXPECT_THROW(PosBarcode::fromApi(Json{{"sort_order", "1"}}), JsonDecodeError);
}

TEST(PosBarcodeFromJson, StoredFormInfersNothing) {
    // The same variant key would give the context "variant" through fromApi. Here the context
    // stays empty, though the barcode type still gets its default.
    const PosBarcode code = PosBarcode::fromJson(Json{{"barcode", "1"}, {"variantKey", "red"}});
    EXPECT_EQ(code.contextType, std::nullopt);
    EXPECT_EQ(code.barcodeType, "EAN13");
    // The stored form must have a barcode, and it must be text: a missing one and a number both
    // throw.
    EXPECT_THROW(PosBarcode::fromJson(Json{{"barcodeType", "EAN13"}}), JsonDecodeError);
    EXPECT_THROW(PosBarcode::fromJson(Json{{"barcode", 123}}), JsonDecodeError);
}

TEST(PosBarcodeGenerationRuleFromApi, Defaults) {
    const PosBarcodeGenerationRule rule =
        PosBarcodeGenerationRule::fromApi(Json{{"id", "r"}, {"numeric_only", "false"}});
    EXPECT_EQ(rule.entityScope, "item");
    EXPECT_EQ(rule.barcodeType, "EAN13");
    EXPECT_EQ(rule.sourceType, "internal_generated");
    EXPECT_EQ(rule.purpose, "sale");
    EXPECT_EQ(rule.sequenceLength, 8);
    EXPECT_EQ(rule.startValue, 1);
    EXPECT_EQ(rule.step, 1);
    EXPECT_EQ(rule.paddingCharacter, "0");
    EXPECT_TRUE(rule.numericOnly);
    EXPECT_FALSE(rule.includeCheckDigit || rule.isDefault);
    EXPECT_TRUE(rule.isActive);
    EXPECT_THROW(PosBarcodeGenerationRule::fromApi(Json{{"step", "2"}}), JsonDecodeError);
    // The stored form of a rule has no defaults for its texts.
    EXPECT_THROW(
        PosBarcodeGenerationRule::fromJson(Json{{"id", "r"}, {"storeId", "s"}, {"code", "c"}, {"name", "n"}}),
        JsonDecodeError);
}

TEST(PosBarcodeLabelTemplateFromApi, Defaults) {
    const PosBarcodeLabelTemplate label =
        PosBarcodeLabelTemplate::fromApi(Json{{"paper_width_mm", "58"}, {"dpi", 203.9}});
    EXPECT_EQ(label.renderer, "pdf");
    EXPECT_EQ(label.paperWidthMm, 58.0);
    EXPECT_EQ(label.paperHeightMm, std::nullopt);
    EXPECT_EQ(label.dpi, 203);
    EXPECT_EQ(label.columns, std::nullopt);
    EXPECT_THROW(PosBarcodeLabelTemplate::fromApi(Json{{"rows", "2"}}), JsonDecodeError);
}

TEST(PosBarcodeBulkGenerateResultFromApi, CountsAndBarcodes) {
    const auto result = PosBarcodeBulkGenerateResult::fromApi(Json::parse(
        R"({"created_count":2,"skipped_count":1.0,"barcodes":[{"barcode":"1"},{"barcode":"2"}]})"));
    EXPECT_EQ(result.createdCount, 2);
    EXPECT_EQ(result.skippedCount, 1);
    ASSERT_EQ(result.barcodes.size(), 2u);
    EXPECT_EQ(result.toJson()["barcodes"][1]["barcode"], "2");
    EXPECT_THROW(PosBarcodeBulkGenerateResult::fromApi(Json{{"created_count", "2"}}), JsonDecodeError);
}

TEST(PosBarcodeResolutionFromApi, NotFoundAndResolved) {
    const PosBarcodeResolution missing =
        PosBarcodeResolution::fromApi(Json{{"raw_barcode", "123"}, {"product", Json::object()}});
    EXPECT_EQ(missing.status, "not_found");
    EXPECT_EQ(missing.normalizedBarcode, "123");
    EXPECT_EQ(missing.strategy, "exact");
    EXPECT_EQ(missing.matchedCount, 0);
    EXPECT_FALSE(missing.isResolved());
    EXPECT_FALSE(missing.isAmbiguous());
    EXPECT_FALSE(missing.barcode || missing.product || missing.variant || missing.unit ||
                 missing.packagingLevel);

    const PosBarcodeResolution resolved = PosBarcodeResolution::fromApi(Json::parse(R"({
        "status":"resolved","raw_barcode":" 600 ","normalized_barcode":"600","matched_count":1,
        "barcode":{"barcode":"600","unit_code":"box"},"product":{"id":"p1","price":"2.50"},
        "unit":{"code":"box","conversion_factor":6},"variant":{"id":"v1"},"packaging_level":{"id":"pk"}})"));
    EXPECT_TRUE(resolved.isResolved());
    EXPECT_EQ(resolved.normalizedBarcode, "600");
    // The nested barcode goes through the same inference as a single one: it has a unit code and
    // no context type, so it becomes "item_uom".
    EXPECT_EQ(resolved.barcode->contextType, "item_uom");
    // The price text "2.50" is held in minor units as 250, and toJson writes that whole number out
    // again.
    EXPECT_EQ(resolved.product->priceMinor, 250);
    EXPECT_EQ(resolved.unit->conversionFactor, 6);
    EXPECT_EQ(resolved.toJson()["product"]["priceMinor"], 250);
    EXPECT_TRUE(PosBarcodeResolution::fromApi(Json{{"status", "ambiguous"}}).isAmbiguous());

    try {
        PosBarcodeResolution::fromApi(
            Json::parse(R"({"product":{"variants":[],"units":[{"precision":"x"}]}})"));
        FAIL();
    } catch (const JsonDecodeError& error) {
        // The error names the record the caller asked for, not the nested unit, and the path leads
        // from there through the product to the first unit's bad field.
        EXPECT_EQ(error.record(), "PosBarcodeResolution");
        EXPECT_EQ(error.path(), "product.units[0].precision");
    }
}

}  // namespace
}  // namespace nelvo
