#pragma once

#include "features/pos_core/domain/pos_product.h"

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

// A search's list of product ids with the cards of its first few.
struct ProductListing {
    std::vector<std::string> ids{};
    std::vector<PosProductCard> cards{};
};

// A product a search lists, by its id and stored name.
struct ProductNameMatch {
    std::string id{};
    std::string name{};
    bool operator==(const ProductNameMatch&) const = default;
};

}  // namespace nelvo
