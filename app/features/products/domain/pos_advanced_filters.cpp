/*
 * Filters and sorts products and converts price bounds between numbers and field text.
 * applyPosAdvancedFilters copies the products that matchesPosAdvancedFilters accepts and hands the
 * copies to sortPosProducts. Filtering and sorting by stock both use effectiveProductStockOnHand,
 * so they see the same figure for a branch. The text functions stand apart from this path, and
 * checkPriceBoundText leaves the parsing to priceBoundFromText.
 */
#include "features/products/domain/pos_advanced_filters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace nelvo {

namespace {

// An empty text counts as no filter, so clearing a choice to "" neither narrows the list nor adds
// to activeCount.
bool isSet(const std::optional<std::string>& text) {
    return text.has_value() && !text->empty();
}

// Shifts only A to Z. The bytes of other letters, such as those of UTF-8 sequences, stay as they
// are, and the result does not depend on the locale.
std::string lowerAscii(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

}  // namespace

int PosAdvancedFilters::activeCount() const {
    // Each condition adds 0 or 1. Low stock, a minimum, a maximum and a price order make 4; the
    // two price bounds count separately.
    return (stockFilter != PosProductStockFilter::all) + isSet(sourceType) + isSet(taxProfileId) +
           minPrice.has_value() + maxPrice.has_value() + customizableOnly + sellableOnly + includeInactive +
           (sortBy != PosProductSort::relevance);
}

double effectiveProductStockOnHand(const PosProduct& product,
                                   const std::optional<std::string>& activeBranchId) {
    if (!product.trackInventory) {
        return product.stockOnHand;
    }
    double stock = product.stockOnHand;
    if (activeBranchId && !activeBranchId->empty()) {
        for (const auto& branch : product.branchSettings) {
            if (branch.branchId == *activeBranchId) {
                // The first entry for the branch wins and replaces the product's own figure even
                // when it is lower: own stock 12 with a branch entry of -3 gives 0 after the clamp
                // below.
                stock = branch.stockOnHand;
                break;
            }
        }
    }
    return std::max(stock, 0.0);
}

bool matchesPosAdvancedFilters(const PosProduct& product, const PosAdvancedFilters& filters,
                               const std::optional<std::string>& activeBranchId) {
    if (!filters.includeInactive && !product.isActive) {
        return false;
    }
    const double stock = effectiveProductStockOnHand(product, activeBranchId);
    switch (filters.stockFilter) {
        case PosProductStockFilter::inStock:
            // An untracked product is judged by its own figure too, so at 0 or below it counts as
            // out of stock.
            if (stock <= 0)
                return false;
            break;
        case PosProductStockFilter::outOfStock:
            if (stock > 0)
                return false;
            break;
        case PosProductStockFilter::lowStock:
            // Low means above 0 and up to the threshold. With a threshold of 5, stock 5 matches,
            // while 6 and 0 do not; a product without a positive threshold is never low.
            if (!product.trackInventory || product.stockThresholdLow <= 0 || stock <= 0 ||
                stock > product.stockThresholdLow) {
                return false;
            }
            break;
        case PosProductStockFilter::all:
            break;
    }
    if (isSet(filters.sourceType) && product.sourceType != *filters.sourceType) {
        return false;
    }
    // A product without a tax profile compares as "", which a set filter never equals, so it drops
    // out.
    if (isSet(filters.taxProfileId) &&
        product.taxProfileId.value_or(std::string{}) != *filters.taxProfileId) {
        return false;
    }
    // Compared in minor units so that 1999 is exactly the bound 19.99.
    if (filters.minPrice && product.priceMinor < std::llround(*filters.minPrice * 100.0)) {
        return false;
    }
    // Rounding matters because a bound times 100 can land just beside the whole number in binary
    // floating point. A price equal to the rounded bound passes.
    if (filters.maxPrice && product.priceMinor > std::llround(*filters.maxPrice * 100.0)) {
        return false;
    }
    if (filters.customizableOnly && !product.isCustomizable) {
        return false;
    }
    return !(filters.sellableOnly && !product.isSellable);
}

void sortPosProducts(std::vector<PosProduct>& products, PosProductSort sort,
                     const std::optional<std::string>& activeBranchId) {
    switch (sort) {
        case PosProductSort::relevance:
            return;
        case PosProductSort::nameAsc:
            // The sorts are stable, so ties keep the order they came in: "Apple" and "apple"
            // compare equal and do not swap. Names compare byte by byte after lower-casing.
            std::stable_sort(products.begin(), products.end(), [](const PosProduct& a, const PosProduct& b) {
                return lowerAscii(a.name) < lowerAscii(b.name);
            });
            return;
        case PosProductSort::priceAsc:
            std::stable_sort(products.begin(), products.end(), [](const PosProduct& a, const PosProduct& b) {
                return a.priceMinor < b.priceMinor;
            });
            return;
        case PosProductSort::priceDesc:
            std::stable_sort(products.begin(), products.end(), [](const PosProduct& a, const PosProduct& b) {
                return a.priceMinor > b.priceMinor;
            });
            return;
        case PosProductSort::stockDesc:
            std::stable_sort(products.begin(), products.end(), [&](const PosProduct& a, const PosProduct& b) {
                return effectiveProductStockOnHand(a, activeBranchId) >
                       effectiveProductStockOnHand(b, activeBranchId);
            });
            return;
    }
}

std::vector<PosProduct> applyPosAdvancedFilters(const std::vector<PosProduct>& products,
                                                const PosAdvancedFilters& filters,
                                                const std::optional<std::string>& activeBranchId) {
    std::vector<PosProduct> out;
    for (const auto& product : products) {
        if (matchesPosAdvancedFilters(product, filters, activeBranchId)) {
            out.push_back(product);
        }
    }
    // Sorts the copies only, and after filtering, so rejected products cost no comparisons.
    sortPosProducts(out, filters.sortBy, activeBranchId);
    return out;
}

std::vector<std::string> offeredSourceTypes(const std::vector<PosProduct>& products,
                                            const std::optional<std::string>& current) {
    // The set removes duplicates and yields the types already sorted.
    std::set<std::string> types;
    for (const auto& product : products) {
        if (!product.sourceType.empty()) {
            types.insert(product.sourceType);
        }
    }
    // Keeps the chosen type on offer even when no product in the list carries it.
    if (isSet(current)) {
        types.insert(*current);
    }
    return {types.begin(), types.end()};
}

std::string priceBoundText(const std::optional<double>& bound) {
    if (!bound) {
        return {};
    }
    // Below 1e15 a double holds whole numbers exactly and the cast to long long cannot overflow.
    // 25.0 becomes "25", while 12.5 goes on to to_chars.
    if (std::isfinite(*bound) && *bound == std::floor(*bound) && std::fabs(*bound) < 1e15) {
        return std::to_string(static_cast<long long>(*bound));
    }
    // The shortest form of a double fits easily into 64 characters. to_chars writes no terminating
    // zero, so result.ptr marks the end of the text.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *bound);
    return std::string(buffer, result.ptr);
}

std::optional<double> priceBoundFromText(const std::string& text) {
    // Trimmed by hand because from_chars does not skip leading white space.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed = text.substr(first, last - first + 1);
    double value = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole text has to be a number: "12abc" and "12,5" stop early and give none. from_chars
    // also reads "inf" and "nan", which the last test turns away.
    if (result.ec != std::errc{} || result.ptr != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

PosPriceTextError checkPriceBoundText(const std::string& text) {
    // Tested first because priceBoundFromText gives none both for blank text and for text that is
    // no number.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        return PosPriceTextError::none;
    }
    const auto value = priceBoundFromText(text);
    if (!value) {
        return PosPriceTextError::notANumber;
    }
    if (*value < 0) {
        return PosPriceTextError::belowZero;
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    const auto dot = text.rfind('.');
    // With trailing white space left out, last - dot is the number of characters after the dot:
    // "1.2345" gives 4 and passes, "1.23456" gives 5 and is refused.
    if (dot != std::string::npos && last - dot > 4) {
        return PosPriceTextError::tooManyDecimals;
    }
    return PosPriceTextError::none;
}

}  // namespace nelvo
