#pragma once

#include "features/products/domain/pos_product.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The products a page showed lately, decoded, so paging back and forth through search results
// does not decode the same rows again. Every entry belongs to one generation of the product table:
// the first look-up at a later generation forgets them all, so nothing stale is ever handed out.
// The least recently used product leaves first once `capacity` are held. Safe across threads.
class DecodedProductCache {
public:
    explicit DecodedProductCache(std::size_t capacity = 512) : capacity_(capacity) {}

    // The cached product of each id, in the order of `ids` (nothing where none is cached).
    std::vector<std::optional<PosProduct>> find(const std::vector<std::string>& ids,
                                                std::uint64_t generation);
    void store(const std::vector<PosProduct>& products, std::uint64_t generation);

private:
    void forgetUnless(std::uint64_t generation);

    std::size_t capacity_;
    std::mutex mutex_;
    std::uint64_t generation_ = 0;
    std::list<PosProduct> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<PosProduct>::iterator> byId_;
};

}  // namespace nelvo
