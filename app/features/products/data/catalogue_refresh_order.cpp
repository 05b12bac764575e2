/*
 * Ranks duplicate products and reduces a stream of them to the arrival numbers worth keeping. Each
 * add settles duplicates by key straight away, and finish then folds the remaining slots that
 * share an id. Slots refer to categories by index, so categories_ may grow but must not be
 * reordered.
 */
#include "features/products/data/catalogue_refresh_order.h"

#include "core/value/last_of_each_id.h"
#include "features/sale/data/repositories/pos_repository.h"

#include <QString>

#include <string_view>
#include <utility>

namespace nelvo {

// A product never synced counts as time 0 and loses to a later one of equal score.
ProductDuplicateRank ProductDuplicateRank::of(const PosProduct& product) {
    return ProductDuplicateRank{
        .score = PosRepository::_productDeduplicationScore(product),
        .syncedMillis = product.lastSyncedAt ? product.lastSyncedAt->millisecondsSinceEpoch() : 0,
        .id = product.id,
    };
}

bool ProductDuplicateRank::prefer(const ProductDuplicateRank& kept, const ProductDuplicateRank& newcomer) {
    if (kept.score != newcomer.score) {
        return newcomer.score > kept.score;
    }
    if (kept.syncedMillis != newcomer.syncedMillis) {
        return newcomer.syncedMillis > kept.syncedMillis;
    }
    // UTF-16 order differs from byte order: U+1F600 sorts before U+FF5E here, but after it in
    // UTF-8. On a full tie the kept product stays.
    return QString::fromStdString(newcomer.id) > QString::fromStdString(kept.id);
}

std::int32_t CatalogueRefreshOrder::categoryRef(const PosProduct& product) {
    if (!product.category || PosRepository::_trimPayloadValue(product.category->id).empty()) {
        return -1;
    }
    // One id can arrive with differing values, so each distinct value gets its own entry.
    std::vector<std::int32_t>& same = categoriesById_[product.category->id];
    for (const std::int32_t ref : same) {
        if (categories_[std::size_t(ref)] == *product.category) {
            return ref;
        }
    }
    categories_.push_back(*product.category);
    same.push_back(std::int32_t(categories_.size() - 1));
    return same.back();
}

std::int64_t CatalogueRefreshOrder::add(const PosProduct& product) {
    const std::int64_t arrival = arrivals_++;
    Slot slot{.arrival = arrival,
              .rank = ProductDuplicateRank::of(product),
              .costHidden = !product.costVisible,
              .category = categoryRef(product)};
    // The stored index is that of the slot pushed just below.
    const auto [found, added] =
        slotOfKey_.try_emplace(PosRepository::_productDeduplicationKey(product), slots_.size());
    if (added) {
        slots_.push_back(std::move(slot));
    } else if (ProductDuplicateRank::prefer(slots_[found->second].rank, slot.rank)) {
        // The newcomer takes over the old place: arrivals A, B, better A leave 2, 1.
        slots_[found->second] = std::move(slot);
    }
    return arrival;
}

CatalogueRefreshOrder::Outcome CatalogueRefreshOrder::finish() const {
    Outcome outcome;
    outcome.empty = slots_.empty();
    // The views point into slots_, which stays unchanged throughout this const method.
    std::unordered_map<std::string_view, std::size_t> placeOfId;
    placeOfId.reserve(slots_.size());
    outcome.kept.reserve(slots_.size());
    for (const Slot& slot : slots_) {
        outcome.anyCostHidden = outcome.anyCostHidden || slot.costHidden;
        if (slot.category >= 0) {
            outcome.categories.push_back(categories_[std::size_t(slot.category)]);
        }
        const auto [found, added] = placeOfId.try_emplace(slot.rank.id, outcome.kept.size());
        if (added) {
            outcome.kept.push_back(slot.arrival);
        } else {
            outcome.kept[found->second] = slot.arrival;
        }
    }
    // Only the first place and the last value of each id count where the list is used.
    outcome.categories = lastOfEachId(std::move(outcome.categories), [](const PosCategory& category) {
        return PosRepository::_trimPayloadValue(category.id);
    });
    return outcome;
}

}  // namespace nelvo
