/*
 * Turns the editor's form state into the JSON payload a save sends. For a stored product the
 * payload starts from a snapshot of it and the form's values are written over that; for a new one
 * it starts empty. Variants are built first, because a changed product stock may be spread over
 * them and the product's own stock is then summed back from the result. Rows whose drafts give no
 * payload, such as unnamed variants, are left out, and optional texts and numbers that are missing
 * go as null.
 */
#include "features/products/presentation/product_editor/product_editor_payload.h"

#include "core/text/unicode_trim.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/domain/product_upsert_payload.h"

#include <cmath>

namespace nelvo::product_editor {
namespace {

// Stocks this close count as equal, so the small error of parsing typed text into a double does
// not pass for an edit.
constexpr double kStockTolerance = 0.0001;

Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json numberOrNull(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

double roundTo3(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

Json barcodeObject(const PosBarcode& code) {
    Json entry = Json::object();
    entry["barcode"] = code.barcode;
    entry["barcode_type"] = code.barcodeType;
    entry["context_type"] = textOrNull(code.contextType);
    entry["unit_code"] = textOrNull(code.unitCode);
    entry["variant_key"] = textOrNull(code.variantKey);
    entry["packaging_level_id"] = textOrNull(code.packagingLevelId);
    entry["source_type"] = code.sourceType;
    entry["purpose"] = code.purpose;
    entry["source_origin"] = textOrNull(code.sourceOrigin);
    entry["is_primary"] = code.isPrimary;
    entry["is_active"] = code.isActive;
    entry["sort_order"] = code.sortOrder;
    if (!code.metadata.empty()) {
        entry["metadata"] = code.metadata.json();
    }
    return entry;
}

// Archived codes are dropped here once, so the snapshot, the barcode list and the choice of
// primary barcode all work from the same codes.
std::vector<PosBarcode> barcodesForPayload(const ProductEditorState& state) {
    std::vector<PosBarcode> kept;
    for (const PosBarcode& code : state.barcodeDrafts) {
        if (!code.archivedAt) {
            kept.push_back(code);
        }
    }
    return kept;
}

std::optional<std::string> firstUnitCode(const ProductEditorState& state, bool UnitDraft::*flag) {
    for (const auto& unit : state.units) {
        if ((*unit).*flag) {
            return trimmed(unit->code);
        }
    }
    return std::nullopt;
}

Json attributesFor(const ProductEditorState& state) {
    const std::optional<PosProduct>& product = state.product();
    // Starts from the stored attributes so that keys the form does not show survive the save. Only
    // the localized description is replaced, or removed when all its texts are blank.
    Json attributes = product ? product->attributes.json() : Json::object();
    if (!attributes.is_object()) {
        attributes = Json::object();
    }
    Json description = state.localizedDescription.toMap(trimmed(state.description));
    if (description.empty()) {
        attributes.erase("localized_description");
    } else {
        attributes["localized_description"] = std::move(description);
    }
    return attributes;
}

}  // namespace

// One unit may carry both flags, or two units one each.
bool hasBaseAndSaleUnit(const ProductEditorState& state) {
    bool base = false;
    bool sale = false;
    for (const auto& unit : state.units) {
        base = base || unit->isBaseUnit;
        sale = sale || unit->isSaleUnit;
    }
    return base && sale;
}

bool isRemoteUrl(std::string_view text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

// Only web addresses are sent; anything else in an image field, such as a local file path, is
// skipped. A part with nothing to send has its key left out, so an empty form gives an empty
// object.
Json buildMediaPayload(const ProductEditorState& state) {
    Json media = Json::object();
    const std::string featured = trimmed(state.featuredImage.url);
    if (!featured.empty() && isRemoteUrl(featured)) {
        media["featured"] = featured;
        media["thumbnail"] = featured;
    }
    Json gallery = Json::array();
    for (const auto& slot : state.galleryImages) {
        const std::string url = trimmed(slot->url);
        if (!url.empty() && isRemoteUrl(url)) {
            gallery.push_back(url);
        }
    }
    if (!gallery.empty()) {
        media["gallery"] = std::move(gallery);
    }
    return media;
}

bool variantStocksEdited(const ProductEditorState& state, const PosProduct& product) {
    // A row added or removed counts as an edit. This check also keeps the index into the product's
    // variants in range below.
    if (state.variants.size() != product.variants.size()) {
        return true;
    }
    for (std::size_t i = 0; i < state.variants.size(); ++i) {
        if (std::abs(doubleValue(state.variants[i]->stockOnHand) - product.variants[i].stockOnHand) >
            kStockTolerance) {
            return true;
        }
    }
    return false;
}

// Gives the variant entries, and when the user changed only the product's total stock, divides
// that total among the tracked ones. If any variant stock was edited, the typed variant stocks
// stand and the total is not spread.
Json buildVariantPayloads(const ProductEditorState& state, const std::optional<PosProduct>& product,
                          double stockValue) {
    Json objects = Json::array();
    for (const auto& draft : state.variants) {
        if (std::optional<Json> entry = draft->toPayload(state.trackInventory)) {
            objects.push_back(std::move(*entry));
        }
    }
    if (!product || objects.empty()) {
        return objects;
    }
    std::vector<std::size_t> tracked;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].value("track_inventory", false)) {
            tracked.push_back(i);
        }
    }
    // Nothing to spread for a new product (returned above), without tracked variants, or when the
    // total is as stored. Variant edits win over the total, so they end it here too.
    if (tracked.empty() || std::abs(product->stockOnHand - stockValue) <= kStockTolerance ||
        variantStocksEdited(state, *product)) {
        return objects;
    }
    // Zero or less empties each tracked variant, so a negative total is never shared out.
    if (stockValue <= 0) {
        for (std::size_t i : tracked) {
            objects[i]["stock_on_hand"] = 0.0;
        }
        return objects;
    }
    if (tracked.size() == 1) {
        objects[tracked.front()]["stock_on_hand"] = stockValue;
        return objects;
    }
    std::vector<double> weights;
    double total = 0;
    for (std::size_t i : tracked) {
        // Shares follow the stored stocks. A negative stock weighs nothing, and so does an entry
        // past the stored variants; this keeps every share between zero and the total.
        const double weight =
            i < product->variants.size() ? std::max(0.0, product->variants[i].stockOnHand) : 0.0;
        weights.push_back(weight);
        total += weight;
    }
    if (total > 0) {
        // The last tracked variant takes what is left instead of its own rounded share, so
        // rounding loses nothing: stored stocks of 1, 1 and 1 with a new total of 10 give 3.333,
        // 3.333 and 3.334.
        double remainder = stockValue;
        for (std::size_t k = 0; k + 1 < tracked.size(); ++k) {
            const double share = roundTo3(weights[k] / total * stockValue);
            objects[tracked[k]]["stock_on_hand"] = share;
            remainder -= share;
        }
        objects[tracked.back()]["stock_on_hand"] = roundTo3(remainder);
        return objects;
    }
    // With no stored stock there are no proportions to follow, so one variant takes it all: the
    // tracked default, or the first tracked one when the default is untracked or missing.
    std::size_t receiver = tracked.front();
    for (std::size_t i : tracked) {
        if (objects[i].value("is_default", false)) {
            receiver = i;
            break;
        }
    }
    for (std::size_t i : tracked) {
        objects[i]["stock_on_hand"] = i == receiver ? stockValue : 0.0;
    }
    return objects;
}

// Tracked variants decide the product's stock and the typed total counts only when there are none.
// Tracked stocks of 4 and 3 beside an untracked 5 give 7, whatever the total field says. A stock
// that is missing or not a number adds 0.
double effectiveProductStock(const Json& variants, double stockValue) {
    bool anyTracked = false;
    double sum = 0;
    for (const Json& variant : variants) {
        if (variant.value("track_inventory", false)) {
            anyTracked = true;
            const Json& stock = variant.contains("stock_on_hand") ? variant["stock_on_hand"] : Json(nullptr);
            sum += stock.is_number() ? stock.get<double>() : 0.0;
        }
    }
    return anyTracked ? sum : stockValue;
}

Json buildProductEditorPayload(const ProductEditorState& state) {
    const std::vector<PosBarcode> barcodes = barcodesForPayload(state);
    const std::optional<PosProduct>& product = state.product();
    const double stockValue = doubleValue(state.stockOnHand);

    Json unitObjects = Json::array();
    for (const auto& unit : state.units) {
        unitObjects.push_back(unit->toPayload());
    }
    Json variantObjects = buildVariantPayloads(state, product, stockValue);
    bool anyDefault = false;
    for (const Json& variant : variantObjects) {
        anyDefault = anyDefault || variant.value("is_default", false);
    }
    // Looks at the entries kept, not the drafts: when the default row was dropped for having no
    // name, the first remaining one becomes the default.
    if (!variantObjects.empty() && !anyDefault) {
        variantObjects[0]["is_default"] = true;
    }
    Json groupObjects = Json::array();
    for (const auto& group : state.modifierGroups) {
        if (std::optional<Json> entry = group->toPayload()) {
            groupObjects.push_back(std::move(*entry));
        }
    }

    Json payload = Json::object();
    if (product) {
        // Must come before the assignments below, which overwrite the snapshot's values with the
        // form's. Keys not assigned there keep what the snapshot gave them.
        payload = buildProductUpsertPayloadFromSnapshot(*product, barcodes);
        // Only a product linked to the global catalogue carries its inheritance along.
        if (product->sourceType != "catalog_projection") {
            payload.erase("inherited_snapshot");
            payload.erase("override_map");
        }
    }
    const std::string trimmedName = trimmed(state.name);
    const std::string trimmedCategoryName = trimmed(state.categoryName);
    const bool newCategory = !state.categoryId.has_value();
    payload["store_id"] = state.inputs().storeId;
    payload["category_id"] = textOrNull(state.categoryId);
    // The category's texts are sent only while no existing category is chosen; with an id set both
    // go as null, so leftover typed text does not travel with it.
    payload["category_name"] = newCategory ? textOrNull(trimOrNull(state.categoryName)) : Json(nullptr);
    payload["category_localized_name"] =
        newCategory ? state.categoryLocalizedName.toMap(trimmedCategoryName) : Json(nullptr);
    payload["tax_profile_id"] = textOrNull(state.taxProfileId);
    payload["name"] = trimmedName;
    payload["localized_name"] = state.localizedName.toMap(trimmedName);
    payload["description"] = textOrNull(trimOrNull(state.description));
    payload["sku"] = textOrNull(trimOrNull(state.sku));
    payload["brand_name"] = textOrNull(trimOrNull(state.brand));
    payload["price"] = doubleValue(state.price);
    payload["compare_at_price"] = numberOrNull(nullableDoubleValue(state.compareAtPrice));
    payload["cost"] = doubleValue(state.cost);
    // Reads the variant entries, so it has to stay above the line that moves them into the
    // payload. The group entries are likewise checked for is_customizable before their move.
    payload["stock_on_hand"] = effectiveProductStock(variantObjects, stockValue);
    payload["stock_threshold_low"] = doubleValue(state.stockThresholdLow);
    payload["stock_threshold_high"] = numberOrNull(nullableDoubleValue(state.stockThresholdHigh));
    if (state.expiryDate) {
        const std::string iso = state.expiryDate->toIso8601String();
        // Keeps the date and cuts the time from the T on. Without a T, find gives npos and the
        // whole text stays.
        payload["expiry_date"] = iso.substr(0, iso.find('T'));
    } else {
        payload["expiry_date"] = nullptr;
    }
    Json dates = Json::array();
    for (const auto& draft : state.importantDates) {
        if (std::optional<PosImportantDate> date = draft->toModel()) {
            dates.push_back(date->toApiJson());
        }
    }
    payload["important_dates"] = std::move(dates);
    // Text that does not parse as a whole number is sent as 0.
    payload["quantity_precision"] = parseWholeNumber(state.quantityPrecision).value_or(0);
    payload["is_active"] = state.isActive;
    payload["is_sellable"] = state.isSellable;
    payload["track_inventory"] = state.trackInventory;
    // A product with at least one modifier group kept is sent as customizable even when the switch
    // is off.
    payload["is_customizable"] = state.isCustomizable || !groupObjects.empty();
    std::optional<std::string> primary;
    for (const PosBarcode& code : barcodes) {
        if (code.isPrimary) {
            primary = code.barcode;
            break;
        }
    }
    // With no code flagged, the first one kept stands in; with no codes at all the primary barcode
    // is null. The flags in the barcode entries themselves are not changed.
    if (!primary && !barcodes.empty()) {
        primary = barcodes.front().barcode;
    }
    payload["primary_barcode"] = textOrNull(primary);
    Json barcodeObjects = Json::array();
    for (const PosBarcode& code : barcodes) {
        barcodeObjects.push_back(barcodeObject(code));
    }
    payload["barcodes"] = std::move(barcodeObjects);
    payload["base_unit_code"] = textOrNull(firstUnitCode(state, &UnitDraft::isBaseUnit));
    payload["sale_unit_code"] = textOrNull(firstUnitCode(state, &UnitDraft::isSaleUnit));
    std::optional<std::string> purchase;
    for (const auto& unit : state.units) {
        // A flagged unit with a blank code is passed over so that a later one can be used; if none
        // has a code, null is sent.
        if (unit->isPurchaseUnit && !trimmed(unit->code).empty()) {
            purchase = trimmed(unit->code);
            break;
        }
    }
    payload["purchase_unit_code"] = textOrNull(purchase);
    payload["units"] = std::move(unitObjects);
    payload["variants"] = std::move(variantObjects);
    payload["modifier_groups"] = std::move(groupObjects);
    payload["media"] = buildMediaPayload(state);
    payload["attributes"] = attributesFor(state);
    return payload;
}

}  // namespace nelvo::product_editor
