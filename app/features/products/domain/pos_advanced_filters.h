#pragma once

#include "features/products/domain/pos_product.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

enum class PosProductStockFilter { all, inStock, lowStock, outOfStock };
enum class PosProductSort { relevance, nameAsc, priceAsc, priceDesc, stockDesc };

// The sale page's advanced narrowing of its catalogue; replaced whole, never edited in place.
struct PosAdvancedFilters {
    PosProductStockFilter stockFilter = PosProductStockFilter::all;
    std::optional<std::string> sourceType{};
    std::optional<std::string> taxProfileId{};
    // Bounds in major units, both inclusive.
    std::optional<double> minPrice{};
    std::optional<double> maxPrice{};
    bool customizableOnly = false;
    bool sellableOnly = false;
    bool includeInactive = false;
    PosProductSort sortBy = PosProductSort::relevance;

    // A non-default sort order counts as one active filter.
    int activeCount() const;
    bool hasActiveFilters() const { return activeCount() > 0; }
    bool operator==(const PosAdvancedFilters&) const = default;
};

// The stock figure of `product` in the active branch: an untracked product's own figure as it is
// (it may be negative); a tracked one's branch entry, else its own, never below 0.
double effectiveProductStockOnHand(const PosProduct& product,
                                   const std::optional<std::string>& activeBranchId);

bool matchesPosAdvancedFilters(const PosProduct& product, const PosAdvancedFilters& filters,
                               const std::optional<std::string>& activeBranchId);

// Orders `products` in place by `sort`; relevance keeps the given order.
void sortPosProducts(std::vector<PosProduct>& products, PosProductSort sort,
                     const std::optional<std::string>& activeBranchId);

// The products of `products` that match, in the filter's order; the input stays as it was.
std::vector<PosProduct> applyPosAdvancedFilters(const std::vector<PosProduct>& products,
                                                const PosAdvancedFilters& filters,
                                                const std::optional<std::string>& activeBranchId);

// The distinct source types of `products` plus the current filter's own, by character code.
std::vector<std::string> offeredSourceTypes(const std::vector<PosProduct>& products,
                                            const std::optional<std::string>& current);

// A bound as the price field shows it: "" for none, "25" for a whole value, else the shortest
// text that reads back to the same value ("12.5").
std::string priceBoundText(const std::optional<double>& bound);
// A bound from the field's raw text: blank or not a number gives none.
std::optional<double> priceBoundFromText(const std::string& text);

enum class PosPriceTextError { none, notANumber, belowZero, tooManyDecimals };
// Checks an optional price field: blank is fine; otherwise a number of at least 0 with at most 4
// digits after the last ".".
PosPriceTextError checkPriceBoundText(const std::string& text);

}  // namespace nelvo
