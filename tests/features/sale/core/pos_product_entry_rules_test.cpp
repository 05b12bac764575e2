/*
 * Checks what a quick add may decide without asking the cashier. Tables of variants and units go
 * through the two resolving functions, and the resolved variant is then handed to the check that
 * says whether the configuration sheet must open. No database or service is involved: each product
 * is built in memory with only the fields its rule looks at.
 */
#include "features/products/domain/pos_product_entry_rules.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosVariant variant(const std::string& id, bool active = true, bool isDefault = false) {
    PosVariant v;
    v.id = id;
    v.isActive = active;
    v.isDefault = isDefault;
    return v;
}

PosUnit unit(const std::string& code, bool enabled = true, bool sale = false) {
    PosUnit u;
    u.code = code;
    u.isEnabled = enabled;
    u.isSaleUnit = sale;
    return u;
}

// Reduces the result to its id, so that a table row can state "nothing picked" as an empty value.
std::optional<std::string> idOf(const std::optional<PosVariant>& v) {
    return v ? std::optional(v->id) : std::nullopt;
}

std::optional<std::string> codeOf(const std::optional<PosUnit>& u) {
    return u ? std::optional(u->code) : std::nullopt;
}

TEST(PosProductEntryRules, QuickAddPicksOnlyWhatNeedsNoChoice) {
    struct Case {
        const char* name;
        std::vector<PosVariant> variants;
        std::optional<PosVariant> known;
        std::optional<std::string> picked;
        bool needsSheet;
    };
    // A known variant wins, even one the product does not list. Next comes an active default, then
    // the only active variant. Otherwise nothing is picked, and the sheet is needed unless the
    // product has no variants at all.
    const std::vector<Case> cases = {
        {"no variants", {}, std::nullopt, std::nullopt, false},
        {"two active, none default", {variant("a"), variant("b")}, std::nullopt, std::nullopt, true},
        {"an active default", {variant("a"), variant("b", true, true)}, std::nullopt, "b", false},
        {"an inactive default is skipped",
         {variant("a", false, true), variant("b")},
         std::nullopt,
         "b",
         false},
        {"only inactive", {variant("a", false)}, std::nullopt, std::nullopt, true},
        {"a known variant stays chosen", {variant("a"), variant("b")}, variant("b"), "b", false},
        {"a known variant the product lacks", {variant("a"), variant("b")}, variant("z"), "z", false},
    };
    for (const Case& c : cases) {
        PosProduct product;
        product.variants = c.variants;
        EXPECT_EQ(idOf(posResolvedVariantForQuickAdd(product, c.known)), c.picked) << c.name;
        EXPECT_EQ(posProductRequiresConfiguration(product, posResolvedVariantForQuickAdd(product, c.known)),
                  c.needsSheet)
            << c.name;
    }
}

TEST(PosProductEntryRules, QuickAddUnitAndWhatElseOpensTheSheet) {
    struct Case {
        const char* name;
        std::vector<PosUnit> units;
        std::optional<PosUnit> known;
        std::optional<std::string> picked;
    };
    // Units follow the same order: the known unit, an enabled sale unit, then the only enabled
    // one. With pc and box both enabled and neither marked for sale there is no single answer, so
    // nothing is picked.
    const std::vector<Case> cases = {
        {"the enabled sale unit", {unit("pc"), unit("box", true, true)}, std::nullopt, "box"},
        {"a disabled sale unit is skipped", {unit("pc"), unit("box", false, true)}, std::nullopt, "pc"},
        {"two enabled, no sale unit", {unit("pc"), unit("box")}, std::nullopt, std::nullopt},
        {"all disabled", {unit("pc", false)}, std::nullopt, std::nullopt},
        {"a known unit by code", {unit("pc"), unit("box", true, true)}, unit("pc"), "pc"},
        {"a known unit the product lacks", {unit("pc")}, unit("crate"), "crate"},
    };
    for (const Case& c : cases) {
        PosProduct product;
        product.units = c.units;
        EXPECT_EQ(codeOf(posResolvedUnitForQuickAdd(product, c.known)), c.picked) << c.name;
    }

    // These products have no variants, so the sheet can only be called for by the customizable
    // mark or by the modifier group.
    PosProduct customizable;
    customizable.isCustomizable = true;
    EXPECT_TRUE(posProductRequiresConfiguration(customizable, std::nullopt));
    PosProduct withModifiers;
    withModifiers.modifierGroups.emplace_back();
    EXPECT_TRUE(posProductRequiresConfiguration(withModifiers, std::nullopt));
}

}  // namespace
}  // namespace nelvo
