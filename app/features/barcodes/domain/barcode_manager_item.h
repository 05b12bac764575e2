#pragma once

#include "features/products/products.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What a barcode row keeps of its product: enough to show, search and sort it. The whole product
// is read by id when a sheet or an action needs it, so a large catalogue is never held decoded.
struct BarcodeManagerProduct {
    std::string id{};
    std::string name{};
    std::optional<std::string> sku{};
    // The name lower-cased, the rows' first sort key.
    QString sortName{};
};

// A variant, unit or packaging level a barcode points to: its name and its code (the variant's
// SKU, the unit's code, the level's code).
struct BarcodeManagerReference {
    std::string name{};
    std::optional<std::string> code{};
    bool operator==(const BarcodeManagerReference&) const = default;
};

// One row of the barcode manager: one barcode of one product.
struct BarcodeManagerItem {
    std::shared_ptr<const BarcodeManagerProduct> product;
    PosBarcode barcode{};
    std::optional<BarcodeManagerReference> variant{};
    std::optional<BarcodeManagerReference> unit{};
    std::optional<BarcodeManagerReference> packagingLevel{};

    // The text a search looks in: product name and SKU, code, normalized code, type, source,
    // purpose, variant name and SKU, unit name and code, level name and code, lower-cased.
    std::string searchText() const;
    // The same text in the five pieces it is joined from with blanks: product name and SKU; code;
    // normalized code; type, source and purpose; variant name and SKU, unit name and code, level
    // name and code. Each lower-cased.
    std::array<std::string, 5> searchPieces() const;
    bool isArchived() const { return barcode.archivedAt.has_value(); }
    bool isListedActive() const { return !isArchived() && barcode.isActive; }
};

// The product's barcode entries, then its primary barcode and its variants' codes where no entry of
// the same code and place lists them already: the codes the barcode screens list for it.
std::vector<PosBarcode> productBarcodeList(const PosProduct& product);

// The rows of one product, in the order its barcode list gives them (productBarcodeList, so each
// row's barcode is one entry of that list).
std::vector<BarcodeManagerItem> expandBarcodeEntries(const PosProduct& product);
std::vector<BarcodeManagerItem> expandBarcodeEntries(
    const PosProduct& product, const std::shared_ptr<const BarcodeManagerProduct>& summary);
std::shared_ptr<const BarcodeManagerProduct> barcodeManagerProductOf(const PosProduct& product);

// The row order: lower-cased product names, then primary first, then the codes, each compared
// by UTF-16 code units.
bool barcodeManagerRowBefore(const BarcodeManagerItem& a, const BarcodeManagerItem& b);

}  // namespace nelvo
