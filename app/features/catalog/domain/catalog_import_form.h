#pragma once

#include "features/catalog/domain/models/catalog_category_summary.h"
#include "features/catalog/domain/models/catalog_import_draft.h"
#include "features/products/products.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What both import screens hold for the store's choices, and how those choices become a draft that
// sends only what differs from the catalogue, so an untouched field keeps following it.
namespace nelvo::catalog_import {

// The override form as typed: number fields hold plain number text ("12.50", no grouping).
struct ImportForm {
    std::string nameOverride{};
    std::string skuOverride{};
    std::string localReferenceCode{};
    std::string priceOverride{};
    std::string compareAtPriceOverride{};
    std::string costOverride{};
    std::string stockThresholdLow = "0";
    std::string stockThresholdHigh{};
    std::string additionalBarcodes{};
    std::string localNotes{};
    // None: the store's default tax profile.
    std::optional<std::string> taxProfileId{};
    bool active = true;
    bool sellable = true;

    bool operator==(const ImportForm&) const = default;
};

// The trimmed text unless it is empty or exactly (case counts) the catalogue's value.
std::optional<std::string> sameOrNull(std::string_view text, std::string_view catalogueValue);
// The trimmed text as a plain decimal number; none when empty or not a number.
std::optional<double> nullableDouble(std::string_view text);
// nullableDouble, and none as well when the number equals the catalogue's.
std::optional<double> sameDoubleOrNull(std::string_view text, double catalogueValue);
// Split at every ",", each piece trimmed, empty pieces dropped; order and repeats kept.
std::vector<std::string> splitCsv(std::string_view text);

// The form reset from a product: its name, SKU and prices (two decimals, rounded), a low threshold
// of "0", everything else empty, the store's tax profile, active and sellable.
ImportForm seedOverrides(const CatalogProductSnapshot& product);

CatalogImportDraft buildDraft(const ImportForm& form, const CatalogProductSnapshot& product);

// One entry of the category picker: two blanks per level of depth before the name.
struct FlatCategory {
    std::string id{};
    std::string label{};

    bool operator==(const FlatCategory&) const = default;
};

// Depth first, each category directly before its children, siblings in the service's order.
std::vector<FlatCategory> flattenCategories(const std::vector<CatalogCategorySummary>& roots);

}  // namespace nelvo::catalog_import
