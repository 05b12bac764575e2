#pragma once

#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class InventoryStockIndex;
class ProductSearchIndex;
struct ProductSearchRequest;

// The products page's three shared filters, as the providers hold them.
struct ProductsFilterValues {
    bool includeInactive = false;
    std::string query{};
    std::optional<std::string> categoryId{};
    bool operator==(const ProductsFilterValues&) const = default;
};

// The filter rule over one decoded product: hidden when inactive and inactive products are
// hidden; the trimmed category filter must equal the trimmed category id; the trimmed lower-case
// query must occur in the lower-case name, SKU, brand, category name, description, a barcode, or a
// variant's name, SKU or barcode. Translations, tags and the local reference are not searched.
bool matchesProductFilters(const PosProduct& product, const ProductsFilterValues& filters);
std::vector<PosProduct> filterProducts(const std::vector<PosProduct>& products,
                                       const ProductsFilterValues& filters);
// Whether "Clear filters" shows: a non-blank query or category, or inactive products shown.
bool hasVisibleFilters(const ProductsFilterValues& filters);

// A product's stock figures with the branch stock laid over the stored ones.
struct ProductStockFigures {
    double stockOnHand = 0;
    double stockThresholdLow = 0;
};
// The figures of the product at `position`, merged as the catalogue merges them.
ProductStockFigures indexedStockFigures(const ProductSearchIndex& index, std::uint32_t position,
                                        const InventoryStockIndex* stocks);
// Tracks inventory and its stock on hand is not above its low-stock threshold.
bool isLowStock(bool trackInventory, const ProductStockFigures& figures);

// Which products of an index are low on stock once the branch stock is laid over the index's
// figures. Worked out once per state of the index and of the branch stock, so that a keystroke
// counts the listed products' marks instead of merging every listed product's stock again.
class ProductsLowStockMarks {
public:
    ProductsLowStockMarks() = default;
    ProductsLowStockMarks(const ProductSearchIndex& index, const InventoryStockIndex* stocks);
    bool isLow(std::uint32_t position) const { return position < low_.size() && low_[position] != 0; }

private:
    std::vector<std::uint8_t> low_;
};

// What the products page shows for the filters, computed over the index without decoding a row.
struct ProductsListing {
    // The listed products' positions in the index, in list order.
    std::vector<std::uint32_t> positions{};
    // Every product of the store (inactive ones included, whatever the filters).
    std::size_t productCount = 0;
    // Of the listed products: the active ones, and those low on stock.
    std::size_t activeCount = 0;
    std::size_t lowStockCount = 0;
    // The trimmed category ids that at least one product belongs to (an active one while inactive
    // products are hidden); the query is not considered.
    std::vector<std::string> chipCategoryIds{};
};
// `lowStock` made over the same index.
ProductsListing listProducts(const ProductSearchIndex& index, const ProductsFilterValues& filters,
                             const ProductsLowStockMarks& lowStock);
// The same list as the catalogue store's search of `storeId`, which reads its first cards with it:
// listProducts filters by this request's index filter.
ProductSearchRequest productsListRequest(std::string storeId, const ProductsFilterValues& filters);
// The ids of the products at `positions`, in their order.
std::vector<std::string> productIdsAt(const ProductSearchIndex& index,
                                      const std::vector<std::uint32_t>& positions);

// The categories that get a chip, in the given order.
std::vector<PosCategory> chipCategories(const std::vector<PosCategory>& categories,
                                        const std::vector<std::string>& chipCategoryIds);

// The suggestions for the search field's text: the recent searches while it is blank; otherwise
// the recent searches that contain it, then each product's name, SKU, brand and category name
// (trimmed, as written) that contain it, in catalogue order, no text twice, at most 8.
QStringList productsAutocompleteOptions(const ProductSearchIndex* index, const QString& fieldText,
                                        const QStringList& recent);
inline constexpr int kProductsSuggestionLimit = 8;

// How the header lays out its actions for the width it has.
enum class ProductsHeaderMode { labelled, iconsOnly, overflow };
ProductsHeaderMode productsHeaderMode(int width);
// The grid's columns for its width: 4 above 1280, 3 above 940, else 2.
int productsGridColumns(int width);

enum class ProductsStockTone { normal, low, out };
// Untracked products are always normal; tracked ones out at or below 0, low up to the threshold.
ProductsStockTone productsStockTone(double stockOnHand, double stockThresholdLow, bool trackInventory);
inline constexpr unsigned kProductsStockOutColour = 0xFFB1452F;
inline constexpr unsigned kProductsStockLowColour = 0xFFB17A00;

// The media texts of a product: the card image ("thumbnail", else "featured"), and the sheet's
// gallery (the featured image first, then the gallery list). Non-text values are skipped.
std::optional<std::string> productsCardImage(const PosProduct& product);
std::vector<std::string> productsGalleryImages(const PosProduct& product);

// "shelf life: 12 months" for each attribute but "is_demo", in map order.
QStringList productsSpecificationTexts(const PosProduct& product);

}  // namespace nelvo
