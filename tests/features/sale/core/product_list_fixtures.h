#pragma once

#include "features/products/domain/pos_product.h"

#include <string>
#include <vector>

namespace nelvo::test {

// A bare product of a store, enough for the catalogue's lists and identities.
inline PosProduct namedProduct(std::string id, std::string name, std::string store = "s1") {
    PosProduct p;
    p.id = std::move(id);
    p.storeId = std::move(store);
    p.name = std::move(name);
    return p;
}

// The ids of a list, in its order, for comparing whole lists at once.
inline std::vector<std::string> productIds(const std::vector<PosProduct>& products) {
    std::vector<std::string> out;
    out.reserve(products.size());
    for (const PosProduct& p : products) {
        out.push_back(p.id);
    }
    return out;
}

}  // namespace nelvo::test
