/*
 * Keeps products in a list ordered by last use, with a map from id to list node. `find` and
 * `store` take the lock, then empty both when the generation differs, and `forgetUnless` relies on
 * that lock being held.
 */
#include "features/products/data/decoded_product_cache.h"

namespace nelvo {

void DecodedProductCache::forgetUnless(std::uint64_t generation) {
    if (generation != generation_) {
        recent_.clear();
        byId_.clear();
        generation_ = generation;
    }
}

std::vector<std::optional<PosProduct>> DecodedProductCache::find(const std::vector<std::string>& ids,
                                                                 std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    forgetUnless(generation);
    std::vector<std::optional<PosProduct>> found(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const auto entry = byId_.find(ids[i]); entry != byId_.end()) {
            // Splicing relinks the node without copying the product, so the iterator kept in
            // `byId_` stays valid.
            recent_.splice(recent_.begin(), recent_, entry->second);
            found[i] = *entry->second;
        }
    }
    return found;
}

void DecodedProductCache::store(const std::vector<PosProduct>& products, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    forgetUnless(generation);
    for (const PosProduct& product : products) {
        if (const auto entry = byId_.find(product.id); entry != byId_.end()) {
            *entry->second = product;
            recent_.splice(recent_.begin(), recent_, entry->second);
            continue;
        }
        recent_.push_front(product);
        byId_[product.id] = recent_.begin();
        if (recent_.size() > capacity_) {
            // The map entry goes first, because its key is read from the node that `pop_back`
            // destroys.
            byId_.erase(recent_.back().id);
            recent_.pop_back();
        }
    }
}

}  // namespace nelvo
