/*
 * Converts between the import form's text and the draft that is sent, and flattens the category
 * tree for the picker. seedOverrides fills the form from a product and buildDraft compares the
 * fields with a product again, so both need the same one. Trimming and number parsing come from
 * product_editor.
 */
#include "features/catalog/domain/catalog_import_form.h"

#include "features/products/products.h"

#include <cmath>
#include <cstdint>

namespace nelvo::catalog_import {
namespace {

// Rounded half away from zero at the cent, as money is shown everywhere else: 3.456 reads "3.46".
std::string twoDecimals(double value) {
    // Goes through whole cents: 3.456 becomes 345.6, then 346.
    return product_editor::moneyTextFromMinor(static_cast<std::int64_t>(std::llround(value * 100.0)));
}

// Roots start at depth 0, so a grandchild gets four blanks before its name. Recursion goes as deep
// as the tree given.
void flattenInto(const std::vector<CatalogCategorySummary>& level, std::size_t depth,
                 std::vector<FlatCategory>& out) {
    for (const CatalogCategorySummary& category : level) {
        out.push_back({category.id, std::string(depth * 2, ' ') + category.name});
        flattenInto(category.children, depth + 1, out);
    }
}

}  // namespace

std::optional<std::string> sameOrNull(std::string_view text, std::string_view catalogueValue) {
    std::optional<std::string> trimmed = product_editor::trimOrNull(text);
    if (!trimmed || *trimmed == catalogueValue) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<double> nullableDouble(std::string_view text) {
    return product_editor::parsePlainDecimal(text);
}

// Compares numbers and not text: "12.50" against a catalogue price of 12.5 gives none.
std::optional<double> sameDoubleOrNull(std::string_view text, double catalogueValue) {
    const std::optional<double> number = nullableDouble(text);
    if (!number || *number == catalogueValue) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::string> splitCsv(std::string_view text) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a further comma, find gives npos and substr takes the whole rest, so the last
        // piece is handled before the return. "a, ,b" gives "a" and "b".
        if (std::optional<std::string> piece = product_editor::trimOrNull(text.substr(0, comma))) {
            pieces.push_back(std::move(*piece));
        }
        if (comma == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(comma + 1);
    }
}

ImportForm seedOverrides(const CatalogProductSnapshot& product) {
    ImportForm form;
    form.nameOverride = product.name;
    form.skuOverride = product.sku.value_or("");
    form.priceOverride = twoDecimals(product.defaultPrice);
    form.costOverride = twoDecimals(product.defaultCost);
    return form;
}

CatalogImportDraft buildDraft(const ImportForm& form, const CatalogProductSnapshot& product) {
    CatalogImportDraft draft;
    draft.nameOverride = sameOrNull(form.nameOverride, product.name);
    // A product without an SKU compares as empty text, so any SKU typed counts as a change.
    draft.skuOverride = sameOrNull(form.skuOverride, product.sku.value_or(""));
    draft.localReferenceCode = product_editor::trimOrNull(form.localReferenceCode);
    draft.priceOverride = sameDoubleOrNull(form.priceOverride, product.defaultPrice);
    // Has no catalogue value to compare with here, so any number typed is sent.
    draft.compareAtPriceOverride = nullableDouble(form.compareAtPriceOverride);
    draft.costOverride = sameDoubleOrNull(form.costOverride, product.defaultCost);
    // Compared with the form's starting "0", so a low threshold of zero, typed or untouched, is
    // sent as unset.
    draft.stockThresholdLow = sameDoubleOrNull(form.stockThresholdLow, 0);
    draft.stockThresholdHigh = nullableDouble(form.stockThresholdHigh);
    draft.taxProfileId = product_editor::normalizedId(form.taxProfileId);
    draft.localNotes = product_editor::trimOrNull(form.localNotes);
    draft.isActive = form.active;
    draft.isSellable = form.sellable;
    draft.barcodes = splitCsv(form.additionalBarcodes);
    return draft;
}

std::vector<FlatCategory> flattenCategories(const std::vector<CatalogCategorySummary>& roots) {
    std::vector<FlatCategory> flat;
    flattenInto(roots, 0, flat);
    return flat;
}

}  // namespace nelvo::catalog_import
