/*
 * Checks the product editor without widgets: how a product becomes editable texts, how edits
 * change the state, and how the state becomes the payload for the service. ProductEditorState is
 * opened from a product or from nothing, its fields and rows are edited, and
 * buildProductEditorPayload reads the texts back as numbers, nulls and lists. Service errors take
 * the way back, from server keys to the form's keys. Each case builds its own state, so the order
 * of the cases does not matter.
 */
#include "features/products/domain/product_editor_text.h"
#include "features/products/presentation/product_editor/product_editor_payload.h"
#include "features/products/presentation/product_editor/product_editor_state.h"
#include "features/products/presentation/product_editor/product_editor_validation.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nelvo {
namespace {

// A service error as the REST client raises it.
inline NelvoApiException apiError(int status, const QString& message, FieldErrors errors = {}) {
    NelvoApiException::Details details;
    details.message = message;
    details.statusCode = status;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

using namespace product_editor;

// Price and cost differ, so a mix-up of the two would show. Cases that need variants, units or
// tags add them to their own copy.
PosProduct storedProduct() {
    PosProduct p;
    p.id = "p1";
    p.storeId = "MAIN";
    p.name = "Tea";
    p.priceMinor = 1250;
    p.costMinor = 300;
    p.stockOnHand = 12;
    p.trackInventory = false;
    return p;
}

// Variants are tracked and not default unless told otherwise. The key is derived from the id, yet
// differs from it, so a swap of the two is noticed.
PosVariant variant(const std::string& id, double stock, bool tracked = true, bool isDefault = false) {
    PosVariant v;
    v.id = id;
    v.variantKey = "key-" + id;
    v.name = "Variant " + id;
    v.stockOnHand = stock;
    v.trackInventory = tracked;
    v.isDefault = isDefault;
    return v;
}

TEST(ProductEditorState, ANewProductOpensWithTheDefaultsOfAnEmptyForm) {
    const ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    EXPECT_EQ(state.price, "0.00");
    EXPECT_EQ(state.cost, "0.00");
    // A new form shows a plain 0, whereas the stock of a stored product is written from a number
    // and reads like 12.0.
    EXPECT_EQ(state.stockOnHand, "0");
    EXPECT_EQ(state.stockThresholdLow, "0");
    EXPECT_EQ(state.quantityPrecision, "0");
    // Optional amounts start blank and not at zero, because a blank compare-at price is sent as
    // null.
    EXPECT_EQ(state.compareAtPrice, "");
    EXPECT_EQ(state.stockThresholdHigh, "");
    EXPECT_TRUE(state.isActive && state.isSellable && state.trackInventory);
    EXPECT_FALSE(state.isCustomizable);
    // The form starts with one unit that is both base and sale unit, so a new product has both
    // roles filled from the outset.
    ASSERT_EQ(state.units.size(), 1u);
    EXPECT_EQ(state.units[0]->code, "piece");
    EXPECT_EQ(state.units[0]->name, "Piece");
    EXPECT_EQ(state.units[0]->unitType, "piece");
    EXPECT_TRUE(state.units[0]->isBaseUnit && state.units[0]->isSaleUnit);
    EXPECT_FALSE(state.units[0]->isPurchaseUnit);
    EXPECT_FALSE(state.productId());
}

TEST(ProductEditorState, AStoredProductIsShownAsItsFieldsSay) {
    PosProduct p = storedProduct();
    // Covers three cases at once: a key in capitals with spaces around its text, a text of nothing
    // but spaces, and a language the form has no field for.
    p.localizedName = TextMap{{"FR", "  Thé "}, {"AR", "   "}, {"de", "Tee"}};
    p.media =
        JsonObject(Json{{"thumbnail", "https://cdn/t.png"}, {"gallery", Json::array({"https://cdn/g.png"})}});
    p.variants = {variant("v1", 5)};
    PosUnit box;
    box.id = "u1";
    box.code = "box";
    box.name = "Box";
    box.conversionFactor = 0.5;
    p.units = {box};
    const ProductEditorState state({"MAIN", {}, {}, p});
    EXPECT_EQ(state.stockOnHand, "12.0");
    // 1250 minor units are written as major units with two decimals.
    EXPECT_EQ(state.price, "12.50");
    EXPECT_EQ(state.compareAtPrice, "");
    EXPECT_EQ(state.featuredImage.url, "https://cdn/t.png");
    ASSERT_EQ(state.galleryImages.size(), 1u);
    // Upper-case keys are matched, blanks dropped, languages outside the five not kept; the name
    // fills English.
    EXPECT_EQ(state.localizedName.texts, (std::array<std::string, 5>{"Tea", "", "Thé", "", ""}));
    ASSERT_EQ(state.variants.size(), 1u);
    EXPECT_EQ(state.variants[0]->id, "v1");
    EXPECT_EQ(state.variants[0]->variantKey, "key-v1");
    EXPECT_EQ(state.variants[0]->stockOnHand, "5.0");
    ASSERT_EQ(state.units.size(), 1u) << "a product with units gets no default one";
    EXPECT_EQ(state.units[0]->factor, "0.5");
    EXPECT_EQ(state.productId(), "p1");
}

TEST(ProductEditorText, NumbersAndMoneyReadAndWrite) {
    struct Case {
        const char* text;
        std::optional<double> parsed;
    };
    // The fields keep the plain form: a comma left in the text is no number, never 100 times one.
    for (const Case& c : {Case{"1,234.50", std::nullopt}, Case{"12,5", std::nullopt}, Case{" 7 ", 7},
                          Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"inf", std::nullopt},
                          Case{"-3.25", -3.25}, Case{"1234.5", 1234.5}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nullableDoubleValue(c.text), c.parsed);
    }
    // Text that is no number counts as zero here, while nullableDoubleValue keeps it apart from a
    // typed zero by returning nothing.
    EXPECT_EQ(doubleValue("letters"), 0);
    EXPECT_EQ(nullableDoubleValue("  "), std::nullopt);
    EXPECT_EQ(moneyTextFromMinor(1250), "12.50");
    EXPECT_EQ(moneyText(std::nullopt), "0.00");
    // Whole numbers keep one decimal, which is why stocks read 12.0 in the form.
    EXPECT_EQ(numText(12.0), "12.0");
    EXPECT_EQ(numText(2.5), "2.5");
    EXPECT_EQ(trimOrNull("  "), std::nullopt);
    EXPECT_EQ(trimOrNull(" a "), "a");
    // A leading zero is accepted, but a fraction is refused and not cut down to 1.
    EXPECT_EQ(parseWholeNumber("03"), 3);
    EXPECT_EQ(parseWholeNumber("1.5"), std::nullopt);
}

TEST(ProductEditorState, TheFirstEditClearsServerMessagesAndIsToldOncePerEpisode) {
    ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    std::vector<bool> told;
    int rebuilds = 0;
    // Records each call with its value, so both a repeated and a missing notice would show in the
    // list.
    state.onDirtyChanged = [&](bool dirty) { told.push_back(dirty); };
    state.onRebuild = [&] { ++rebuilds; };
    state.setFieldErrors({{"price", "Too low"}, {"category_id", "Gone"}});
    // The messages belong to the values last sent, so the first edit clears all of them, whichever
    // field they name.
    state.markDirty();
    EXPECT_TRUE(state.fieldErrors().empty());
    state.markDirty();
    state.markDirty();
    EXPECT_EQ(told, std::vector<bool>{true});
    state.markSaved();
    state.markDirty();
    // Three edits in a row gave a single true. Saving adds false, and the next edit starts a new
    // episode with another true.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
    // How often the form rebuilds is left open; what counts is that it does so at least once after
    // the messages change.
    EXPECT_GE(rebuilds, 1);
}

TEST(ProductEditorState, RolesAndTheDefaultVariantBelongToOneRowAtMost) {
    ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    state.addUnit();
    // The rows are held by pointer, so these names still mean the same rows after roles change or
    // rows are removed.
    auto first = state.units[0];
    auto second = state.units[1];
    // Giving a role to one row takes it from the row that had it, but leaves that row's other
    // roles.
    state.setUnitRole(second, UnitRole::base, true);
    EXPECT_FALSE(first->isBaseUnit);
    EXPECT_TRUE(second->isBaseUnit);
    EXPECT_TRUE(first->isSaleUnit) << "other roles stay";
    state.setUnitRole(second, UnitRole::base, false);
    // Taking a role away passes it to no other row, so the state can be without a base unit, and
    // this check has to report it.
    EXPECT_FALSE(hasBaseAndSaleUnit(state));
    state.setUnitRole(first, UnitRole::base, true);
    state.setUnitRole(first, UnitRole::purchase, true);
    // One unit may hold all three roles at the same time.
    EXPECT_TRUE(first->isBaseUnit && first->isSaleUnit && first->isPurchaseUnit);

    state.addVariant();
    state.addVariant();
    // The first variant added becomes the default by itself; later ones do not.
    EXPECT_TRUE(state.variants[0]->isDefault);
    EXPECT_FALSE(state.variants[1]->isDefault);
    state.setDefaultVariant(state.variants[1], true);
    EXPECT_FALSE(state.variants[0]->isDefault);
    state.removeVariant(state.variants[1]);
    EXPECT_FALSE(state.variants[0]->isDefault) << "no other variant is promoted";

    state.removeUnit(second);
    // By now this is the single unit left, so the call has no effect.
    state.removeUnit(first);
    EXPECT_EQ(state.units.size(), 1u) << "the last unit stays";
}

TEST(ProductEditorDrafts, UnitTypesOfferTheCurrentOneFirst) {
    const auto options = UnitDraft::unitTypeOptionsFor("pack");
    // The usual list has nine types. A stored type outside it, such as pack, is put in front as a
    // tenth, so opening the form does not lose it. kg is already in the list and adds nothing.
    ASSERT_EQ(options.size(), 10u);
    EXPECT_EQ(options.front(), "pack");
    EXPECT_EQ(UnitDraft::unitTypeOptionsFor("kg").size(), 9u);
    EXPECT_EQ(UnitDraft::unitTypeOptionsFor("").front(), "piece");
}

TEST(ProductEditorPayload, TypedTextsBecomeTheServiceForm) {
    ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    state.name = " Crisps ";
    state.price = "2400.75";  // the plain form its number field keeps
    // Blank and unreadable texts are treated differently. A blank compare-at price becomes null,
    // an unreadable cost becomes 0, and a blank precision becomes 0.
    state.compareAtPrice = "";
    state.cost = "abc";
    state.quantityPrecision = "";
    // A category name without an id is sent as text, together with an English localized name.
    state.categoryName = "Snacks";
    const Json payload = buildProductEditorPayload(state);
    EXPECT_EQ(payload["price"], 2400.75);
    EXPECT_TRUE(payload["compare_at_price"].is_null());
    EXPECT_EQ(payload["cost"], 0.0);
    EXPECT_EQ(payload["quantity_precision"], 0);
    EXPECT_EQ(payload["name"], "Crisps");
    EXPECT_TRUE(payload["category_id"].is_null());
    EXPECT_EQ(payload["category_name"], "Snacks");
    EXPECT_EQ(payload["category_localized_name"], (Json{{"en", "Snacks"}}));
    EXPECT_TRUE(payload["primary_barcode"].is_null());
    EXPECT_EQ(payload["barcodes"], Json::array());
    EXPECT_EQ(payload["base_unit_code"], "piece");
    EXPECT_TRUE(payload["purchase_unit_code"].is_null());
    // The key has to be present with a null value, so both its presence and its value are checked.
    EXPECT_TRUE(payload.contains("expiry_date") && payload["expiry_date"].is_null());
    EXPECT_FALSE(payload.contains("inherited_snapshot"));

    // A chosen id takes precedence: the name still held in the state is no longer sent, in either
    // form.
    state.categoryId = "c1";
    const Json chosen = buildProductEditorPayload(state);
    EXPECT_TRUE(chosen["category_name"].is_null());
    EXPECT_TRUE(chosen["category_localized_name"].is_null());
}

TEST(ProductEditorPayload, AStoreProductSendsNoCatalogueInheritance) {
    PosProduct p = storedProduct();
    // The form has no field for tags, so they can reach the payload only from the product it was
    // opened with.
    p.tags = {"hot"};
    const Json payload = buildProductEditorPayload(ProductEditorState({"MAIN", {}, {}, p}));
    EXPECT_EQ(payload["tags"], Json::array({"hot"})) << "fields the form does not edit travel along";
    EXPECT_FALSE(payload.contains("inherited_snapshot"));
    EXPECT_FALSE(payload.contains("override_map"));
}

TEST(ProductEditorPayload, ModifierGroupsAndVariantsFollowTheirRules) {
    // Minimum and maximum are the typed texts, and the last two fields are what should be sent,
    // where null means no upper limit.
    struct Case {
        const char* name;
        bool required;
        const char* minimum;
        const char* maximum;
        Json minSent;
        Json maxSent;
    };
    // A required group with a blank minimum sends 1. A maximum of -2 or 0 sets no limit and
    // becomes null. A maximum of 3 under a minimum of 4 is raised to 4, so that the range never
    // ends below its start.
    for (const Case& c : {Case{"required with no minimum", true, "", "", 1, nullptr},
                          Case{"negative maximum", false, "0", "-2", 0, nullptr},
                          Case{"maximum below minimum", false, "4", "3", 4, 4},
                          Case{"zero maximum", false, "0", "0", 0, nullptr}}) {
        SCOPED_TRACE(c.name);
        ModifierGroupDraft group;
        group.name = "Sauce";
        group.isRequired = c.required;
        group.minSelect = c.minimum;
        group.maxSelect = c.maximum;
        group.options.push_back(std::make_shared<ModifierOptionDraft>());
        // The option is given a name because a group with nothing but unnamed options is left out,
        // as the second half of this case shows.
        group.options.back()->name = "Hot";
        const std::optional<Json> sent = group.toPayload();
        ASSERT_TRUE(sent);
        EXPECT_EQ((*sent)["min_select"], c.minSent);
        EXPECT_EQ((*sent)["max_select"], c.maxSent);
    }

    ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    state.isCustomizable = false;
    state.addGroup();
    state.modifierGroups[0]->name = "Only unnamed options";
    state.modifierGroups[0]->options.push_back(std::make_shared<ModifierOptionDraft>());
    state.addVariant();
    state.addVariant();
    // Now neither row is marked as default. Only the named one is sent, and the payload marks it
    // as default so that the variants sent have one.
    state.variants[0]->isDefault = false;
    state.variants[1]->name = "Large";
    const Json payload = buildProductEditorPayload(state);
    EXPECT_EQ(payload["modifier_groups"], Json::array());
    EXPECT_FALSE(payload["is_customizable"].get<bool>());
    ASSERT_EQ(payload["variants"].size(), 1u) << "a variant without a name is not sent";
    EXPECT_TRUE(payload["variants"][0]["is_default"].get<bool>());
    EXPECT_TRUE(payload["variants"][0]["track_inventory"].get<bool>());
}

TEST(ProductEditorPayload, AChangedStockIsSpreadOverTheTrackedVariants) {
    struct Case {
        const char* name;
        // The flags of each variant decide who takes part in the sharing: untracked ones keep
        // their stock, and the default one matters when there are no weights.
        std::vector<PosVariant> stored;
        std::string newStock;
        // Typed into the variant rows after opening; none keeps them as stored.
        std::vector<std::string> typedVariantStocks;
        // Shares are rounded to three decimals and the last one takes the rest. For 10 over three
        // equal variants that is 3.333, 3.333 and 10 - 6.666 = 3.334, so the sum stays exact.
        std::vector<double> sentVariants;
        double sentProduct;
    };
    // Shares follow the stored stocks: 4 over 2 and 1 gives 4 * 2 / 3 = 2.667 and 1.333. With all
    // stocks at zero there are no weights, and the default variant gets everything. A change of
    // 0.00005 is too small to count, so 2 and 1 stay. Stocks typed into the rows outrank the
    // product's own field: 6 and 1 are sent with a total of 7, not 50.
    const std::vector<Case> cases{
        {"by weight", {variant("a", 2), variant("b", 1)}, "4", {}, {2.667, 1.333}, 4},
        {"three equal",
         {variant("a", 1), variant("b", 1), variant("c", 1)},
         "10",
         {},
         {3.333, 3.333, 3.334},
         10},
        {"a single tracked variant", {variant("a", 2), variant("b", 7, false)}, "9", {}, {9, 7}, 9},
        {"all at zero go to the default", {variant("a", 0), variant("b", 0, true, true)}, "5", {}, {0, 5}, 5},
        {"a new stock of zero", {variant("a", 3), variant("b", 1)}, "0", {}, {0, 0}, 0},
        {"a change within the tolerance", {variant("a", 2), variant("b", 1)}, "3.00005", {}, {2, 1}, 3},
        {"variant stocks typed", {variant("a", 2), variant("b", 1)}, "50", {"6", "1"}, {6, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosProduct p = storedProduct();
        p.variants = c.stored;
        // The product's stock starts as the sum of its tracked variants, so any difference found
        // later comes from the new text and not from the setup.
        p.stockOnHand = 0;
        for (const PosVariant& v : c.stored) {
            p.stockOnHand += v.trackInventory ? v.stockOnHand : 0;
        }
        ProductEditorState state({"MAIN", {}, {}, p});
        // Written after opening, as an edit would be, because the spreading depends on the
        // difference from the stored stock.
        state.stockOnHand = c.newStock;
        for (std::size_t i = 0; i < c.typedVariantStocks.size(); ++i) {
            state.variants[i]->stockOnHand = c.typedVariantStocks[i];
        }
        const Json payload = buildProductEditorPayload(state);
        // The sizes must agree before the loop below reads both lists by the same index.
        ASSERT_EQ(payload["variants"].size(), c.sentVariants.size());
        double trackedSum = 0;
        for (std::size_t i = 0; i < c.sentVariants.size(); ++i) {
            EXPECT_NEAR(payload["variants"][i]["stock_on_hand"].get<double>(), c.sentVariants[i], 1e-9) << i;
            // Untracked variants stay out of the sum. With 9 tracked and 7 untracked, the
            // product's stock is 9.
            if (payload["variants"][i]["track_inventory"].get<bool>()) {
                trackedSum += payload["variants"][i]["stock_on_hand"].get<double>();
            }
        }
        // Holds in all the cases: the stock sent for the product equals the sum of the tracked
        // variants sent with it.
        EXPECT_NEAR(payload["stock_on_hand"].get<double>(), trackedSum, 1e-9);
        // The tolerance case rests on the sum check above, which already ties its total to the
        // unchanged variants.
        if (std::string(c.name) != "a change within the tolerance") {
            EXPECT_NEAR(payload["stock_on_hand"].get<double>(), c.sentProduct, 1e-9);
        }
    }
}

TEST(ProductEditorValidation, ServerKeysLandOnFormKeys) {
    // Errors inside a list or map land on the part of the key before the first dot, so the row
    // number is lost. The localized name is the exception and lands on the name field.
    for (const auto& [server, form] :
         std::vector<std::pair<const char*, const char*>>{{"localized_name.fr", "name"},
                                                          {"units.0.code", "units"},
                                                          {"variants.1.sku", "variants"},
                                                          {"modifier_groups.0.name", "modifier_groups"},
                                                          {"barcodes.2.barcode", "barcodes"},
                                                          {"media.gallery", "media"},
                                                          {"price", "price"}}) {
        EXPECT_EQ(normalizeValidationField(QString::fromLatin1(server)), form) << server;
    }
    // The variant error comes first on purpose, ahead of cost, which would lead in alphabetical
    // order. Price is named without a message of its own.
    const NelvoApiException error = apiError(422, QStringLiteral("The given data was invalid."),
                                             {{QStringLiteral("variants.1.sku"), {QStringLiteral("Taken")}},
                                              {QStringLiteral("cost"), {QStringLiteral("Too low")}},
                                              {QStringLiteral("price"), {}}});
    const auto errors = validationErrorsByField(error);
    EXPECT_EQ(errors.at("cost"), "Too low");
    EXPECT_EQ(errors.at("variants"), "Taken");
    // A field named without a message gets the general message of the error, so it is still marked
    // on the form.
    EXPECT_EQ(errors.at("price"), "The given data was invalid.");
    // The first message follows the order in which the service listed its errors.
    EXPECT_EQ(firstValidationMessage(error), QStringLiteral("Taken"));
}

TEST(ProductEditorValidation, PrecisionAndFactorFieldsCheckTheirRange) {
    // The text is read as a number, so 03 counts as 3 and passes. 4 is above the range, and a
    // blank field is refused here although the payload turns it into 0.
    EXPECT_TRUE(isPrecisionInRange(QStringLiteral("03")));
    EXPECT_FALSE(isPrecisionInRange(QStringLiteral("4")));
    EXPECT_FALSE(isPrecisionInRange(QString()));
    // Zero is refused, while any factor above it may be very small, such as 0.0001.
    EXPECT_FALSE(isPositiveFactor(QStringLiteral("0")));
    EXPECT_TRUE(isPositiveFactor(QStringLiteral("0.0001")));
}

}  // namespace
}  // namespace nelvo
