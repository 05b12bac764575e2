#pragma once

#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// What decides between two products of one identity: the better filled, then the later synced,
// then the greater id (in UTF-16 order).
struct ProductDuplicateRank {
    int score = 0;
    std::int64_t syncedMillis = 0;
    std::string id;

    static ProductDuplicateRank of(const PosProduct& product);
    // Whether `newcomer` takes the place of `kept`.
    static bool prefer(const ProductDuplicateRank& kept, const ProductDuplicateRank& newcomer);
};

// Which products of a full refresh are kept, and in what order, decided from a few fields of each
// as the pages arrive, so the products themselves need not be held: one product per identity (the
// preferred of its duplicates, at the place of the first), then of products sharing an id the
// last at the place of the first. The same outcome as those two rules over the whole list.
class CatalogueRefreshOrder {
public:
    // Notes the next product; gives its arrival number (0, 1, 2...).
    std::int64_t add(const PosProduct& product);

    struct Outcome {
        // Arrival numbers of the kept products, in list order.
        std::vector<std::int64_t> kept;
        // The categories the products left once duplicates went name: of each id its first
        // place and its last value.
        std::vector<PosCategory> categories;
        // Whether any product left once duplicates went has its cost withheld.
        bool anyCostHidden = false;
        // Whether no product is left.
        bool empty = true;
    };
    Outcome finish() const;

private:
    struct Slot {
        std::int64_t arrival = 0;
        ProductDuplicateRank rank;
        bool costHidden = false;
        // Into categories_, or -1.
        std::int32_t category = -1;
    };

    std::int32_t categoryRef(const PosProduct& product);

    std::int64_t arrivals_ = 0;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t> slotOfKey_;
    // Each distinct category once: a catalogue names a few among many products.
    std::vector<PosCategory> categories_;
    std::unordered_map<std::string, std::vector<std::int32_t>> categoriesById_;
};

}  // namespace nelvo
