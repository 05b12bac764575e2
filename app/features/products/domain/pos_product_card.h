#pragma once

#include "features/products/domain/pos_product.h"

#include <QCoroTask>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace nelvo {

// What a card of the sale grid shows of a product, read from only the columns a card paints.
// `face` is a product with just those fields filled (id, names, brand, category, media, price,
// variants, modifier groups, customization, stock and SKU); everything else keeps its default, so a
// tap or a picked suggestion reads the whole product by its id before acting on it.
struct PosProductCard {
    PosProduct face{};
};

// Reads the next ids of a list, at most `count`; fewer only at its end, none once it has ended.
using MoreProductIds = std::function<QCoro::Task<std::vector<std::string>>(std::size_t count)>;

// A search's first product ids with the cards of its first few. A long list is not read whole:
// `more` reads on from where `ids` ends (none when `ids` is the whole list).
struct ProductListing {
    std::vector<std::string> ids{};
    std::vector<PosProductCard> cards{};
    MoreProductIds more{};
};

// A product a search lists, by its id and stored name.
struct ProductNameMatch {
    std::string id{};
    std::string name{};
    bool operator==(const ProductNameMatch&) const = default;
};

}  // namespace nelvo
