/*
 * Hands out a resumable match in stretches: the index appends to the state's found positions, and
 * a separate count marks how many the caller already has.
 */
#include "features/products/data/product_search_matches.h"

#include <algorithm>

namespace nelvo {

// `index_` is declared before `state_`, so it is already set when startMatch() is called through
// it; it must not be null.
ProductSearchMatches::ProductSearchMatches(std::shared_ptr<const ProductSearchIndex> index,
                                           std::string needle, const ProductSearchIndex::Filter& filter)
    : index_(std::move(index)), state_(index_->startMatch(std::move(needle), filter)) {}

std::vector<std::uint32_t> ProductSearchMatches::next(std::size_t count) {
    std::lock_guard lock(mutex_);
    const std::size_t room = state_.filter.limit > handedOut_ ? state_.filter.limit - handedOut_ : 0;
    // A running total, not a step: with a limit of 50 and 40 handed out, next(20) wants 50 and
    // gives 10.
    const std::size_t wanted = handedOut_ + std::min(count, room);
    index_->readMatches(state_, wanted);
    const std::size_t to = std::min(wanted, state_.found.size());
    std::vector<std::uint32_t> out(state_.found.begin() + std::ptrdiff_t(std::min(handedOut_, to)),
                                   state_.found.begin() + std::ptrdiff_t(to));
    handedOut_ = std::max(handedOut_, to);
    return out;
}

std::vector<std::string> ProductSearchMatches::nextIds(std::size_t count) {
    std::vector<std::string> ids;
    for (const std::uint32_t position : next(count)) {
        ids.push_back(index_->id(position));
    }
    return ids;
}

}  // namespace nelvo
