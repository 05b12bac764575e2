#pragma once

#include "core/json/json.h"
#include "features/products/products.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A product whose sale has not reached the service keeps the stock the local sale decrease wrote:
// each fetched row of such a product is swapped for the stored payload of the same row id, when
// one exists. `stored` is keyed by product id; order and every other row stay as fetched.
std::vector<Json> withProtectedLocalStocks(std::vector<Json> rows,
                                           const std::set<std::string>& pendingProductIds,
                                           const std::map<std::string, std::vector<Json>>& stored);

// The local catalogue's thresholds, cost and names laid over the service's stock rows, one row at
// a time, in order, with the row's own on-hand figure (the catalogue's only for a row without one);
// rows of products the catalogue does not hold stay as fetched.
std::vector<Json> mergeInventoryRefreshStocksWithProducts(std::vector<Json> rows,
                                                          const std::vector<PosProduct>& products);

// The same, in place, over a stretch of rows and the products it names.
void overlayInventoryStocksWithProducts(std::span<Json> rows, const std::vector<PosProduct>& products);

// The product ids a stretch of stock rows names, trimmed, each once, in the order they come.
std::vector<std::string> inventoryStockProductIds(std::span<const Json> rows);

}  // namespace nelvo
