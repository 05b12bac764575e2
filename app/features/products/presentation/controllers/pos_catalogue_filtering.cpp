/*
 * Narrows a list of product ids to those that pass the advanced filters. Products are fetched
 * chunk by chunk and cut down to small records at once, so full products are held for one chunk at
 * a time. The filters then run once over all the records together.
 */
#include "features/products/presentation/controllers/pos_catalogue_filtering.h"

#include <algorithm>

namespace nelvo {

namespace {

// Fields not copied here keep their defaults. A filter that starts to look at another field needs
// it added, or it would judge the default instead of the product's value.
PosProduct filterRecordOf(const PosProduct& product) {
    PosProduct record;
    record.id = product.id;
    record.name = product.name;
    record.isActive = product.isActive;
    record.trackInventory = product.trackInventory;
    record.stockOnHand = product.stockOnHand;
    record.stockThresholdLow = product.stockThresholdLow;
    record.sourceType = product.sourceType;
    record.taxProfileId = product.taxProfileId;
    record.priceMinor = product.priceMinor;
    record.isCustomizable = product.isCustomizable;
    record.isSellable = product.isSellable;
    record.branchSettings = product.branchSettings;
    return record;
}

}  // namespace

QCoro::Task<std::vector<PosProduct>> loadPosFilterRecords(std::vector<std::string> ids, PosProductFetch fetch,
                                                          std::size_t chunkSize) {
    std::vector<PosProduct> records;
    records.reserve(ids.size());
    // A size of zero would never advance `first`, and the loop would not end.
    chunkSize = std::max<std::size_t>(chunkSize, 1);
    for (std::size_t first = 0; first < ids.size(); first += chunkSize) {
        // The last chunk may be short: five ids in chunks of two give the ranges 0-2, 2-4 and 4-5.
        const std::size_t last = std::min(ids.size(), first + chunkSize);
        std::vector<std::string> chunk(ids.begin() + static_cast<std::ptrdiff_t>(first),
                                       ids.begin() + static_cast<std::ptrdiff_t>(last));
        QCoro::Task<std::vector<PosProduct>> reading = fetch(std::move(chunk));
        // Each chunk is awaited before the next is requested, so records follow the chunks' order,
        // and within a chunk the order `fetch` returned.
        const std::vector<PosProduct> products = co_await std::move(reading);
        for (const auto& product : products) {
            records.push_back(filterRecordOf(product));
        }
    }
    co_return records;
}

QCoro::Task<std::vector<std::string>> filterPosProductIds(std::vector<std::string> ids, PosProductFetch fetch,
                                                          PosAdvancedFilters filters,
                                                          std::optional<std::string> activeBranchId,
                                                          std::size_t chunkSize) {
    QCoro::Task<std::vector<PosProduct>> loading =
        loadPosFilterRecords(std::move(ids), std::move(fetch), chunkSize);
    const std::vector<PosProduct> records = co_await std::move(loading);
    std::vector<std::string> out;
    for (const auto& product : applyPosAdvancedFilters(records, filters, activeBranchId)) {
        out.push_back(product.id);
    }
    co_return out;
}

}  // namespace nelvo
