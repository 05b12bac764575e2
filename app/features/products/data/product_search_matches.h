#pragma once

#include "features/products/data/product_search_index.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nelvo {

// One search's list of matches over one state of the index, read a stretch at a time: a keystroke
// reads only the texts its first page needs, and the list reads on when its reader wants more (the
// grid as it scrolls). What it hands out, stretch after stretch, is what the index's match() gives
// at once. It keeps the index it was made over, so the list stays whole while a write makes the
// store's next index.
class ProductSearchMatches {
public:
    ProductSearchMatches(std::shared_ptr<const ProductSearchIndex> index, std::string needle,
                         const ProductSearchIndex::Filter& filter);

    // The next `count` positions after those handed out so far; fewer only at the end of the list.
    std::vector<std::uint32_t> next(std::size_t count);
    // The ids of the next `count` positions.
    std::vector<std::string> nextIds(std::size_t count);
    const ProductSearchIndex& index() const { return *index_; }

private:
    std::shared_ptr<const ProductSearchIndex> index_;
    std::mutex mutex_;
    ProductSearchIndex::MatchState state_;
    std::size_t handedOut_ = 0;
};

}  // namespace nelvo
