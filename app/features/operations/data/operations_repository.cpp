/*
 * Replaces a store's stored stock rows with the service's while keeping the local figures of
 * products that have unsent sales. Each page passes through protection, then the catalogue
 * overlay, then the staged write, and only the finishing step swaps the stored rows. The set of
 * protected products grows during the run and finally decides which entries of the left-out list
 * can be dropped.
 */
#include "features/operations/data/operations_repository.h"

#include "core/logging/nelvo_logger.h"
#include "features/operations/data/inventory_stock_refresh_write.h"
#include "features/operations/domain/inventory_refresh_merge.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <stdexcept>

namespace nelvo {

QCoro::Task<void> OperationsRepository::bootstrapInventory(std::optional<std::string> branchId,
                                                           std::string storeId) {
    // The constructor accepts empty sources, so this check comes before anything is read or
    // staged.
    if (!refresh_.remote || !refresh_.catalogueProducts) {
        throw std::logic_error("The inventory refresh has no service or catalogue to read.");
    }
    QCoro::Task<std::set<std::string>> readingPending = pendingSaleProductIds();
    const std::set<std::string> pending = co_await std::move(readingPending);
    std::set<std::string> protectedIds = pending;
    std::map<std::string, std::vector<Json>> stored;
    if (!pending.empty()) {
        QCoro::Task<std::map<std::string, std::vector<Json>>> readingStored =
            local_->stockPayloadsByProductId(storeId, pending);
        stored = co_await std::move(readingStored);
    }
    // Each page is written as it arrives; the stored rows stay whole until the last has come.
    const std::unique_ptr<InventoryStockRefreshWrite> write =
        local_->inventoryStockRefresh(db::InventoryStockScope{storeId, branchId});
    QCoro::Task<void> beginning = write->begin();
    co_await std::move(beginning);
    // co_await is not allowed inside a catch handler, so the exception is kept here and the
    // discard is awaited after the try block.
    std::exception_ptr failure;
    try {
        // The callback captures locals by reference; they outlive it because the fetch is awaited
        // in this same coroutine frame.
        QCoro::Task<void> fetching = refresh_.remote->fetchInventoryStockPages(
            branchId, storeId, [&](std::vector<Json> rows) -> QCoro::Task<void> {
                if (!pending.empty()) {
                    rows = withProtectedLocalStocks(std::move(rows), pending, stored);
                }
                // The overlay runs after protection, so local rows put into the page get the
                // catalogue's figures as well.
                QCoro::Task<std::vector<Json>> overlaying = withCatalogueFigures(std::move(rows));
                rows = co_await std::move(overlaying);
                QCoro::Task<void> staging = write->add(std::move(rows));
                co_await std::move(staging);
            });
        co_await std::move(fetching);
        // A sale made while the pages came in protects its product's stored rows too.
        QCoro::Task<std::set<std::string>> readingNow = pendingSaleProductIds();
        std::set<std::string> newlyPending = co_await std::move(readingNow);
        // Products pending from the start were already handled page by page. With A pending at
        // first and A and B now, only B is left to restage.
        for (const std::string& id : pending) {
            newlyPending.erase(id);
        }
        if (!newlyPending.empty()) {
            // These rows can still be read as the sale left them, because nothing is swapped
            // before finish().
            QCoro::Task<std::map<std::string, std::vector<Json>>> readingStored =
                local_->stockPayloadsByProductId(storeId, newlyPending);
            std::vector<Json> rows;
            for (auto& [product, payloads] : co_await std::move(readingStored)) {
                std::move(payloads.begin(), payloads.end(), std::back_inserter(rows));
            }
            QCoro::Task<std::vector<Json>> overlaying = withCatalogueFigures(std::move(rows));
            rows = co_await std::move(overlaying);
            QCoro::Task<void> staging = write->addOverStaged(std::move(rows));
            co_await std::move(staging);
            protectedIds.insert(newlyPending.begin(), newlyPending.end());
        }
        // Finishing inside the try block means a failed swap also leads to the discard below.
        QCoro::Task<void> replacing = write->finish();
        co_await std::move(replacing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            QCoro::Task<void> discarding = write->discard();
            co_await std::move(discarding);
        } catch (...) {
            // The refresh's own failure is the one reported; this one is only logged.
            static const NelvoLogger logger("OperationsRepository");
            logger.warning("stock_refresh_discard_failed", nullptr, errorText(std::current_exception()));
        }
        std::rethrow_exception(failure);
    }
    // The refresh brought the service's figures of every product it did not have to protect.
    if (const auto leftOut = leftOutOfPull_.find(storeId); leftOut != leftOutOfPull_.end()) {
        // Reached only after a successful swap. If A and B had been left out and only B is
        // protected, A is dropped and B stays listed.
        std::erase_if(leftOut->second, [&](const std::string& id) { return !protectedIds.contains(id); });
    }
    // The arguments are moved only here, after their last other use. A failure from this point
    // reaches the caller with the stock already replaced.
    QCoro::Task<void> activity = bootstrapInventoryActivity(std::move(branchId), std::move(storeId));
    co_await std::move(activity);
}

QCoro::Task<std::vector<Json>> OperationsRepository::withCatalogueFigures(std::vector<Json> rows) {
    // 2,500 rows are handled as stretches of 1,000, 1,000 and 500. Each span edits the vector in
    // place and stays valid across the await because the vector is never resized.
    constexpr std::size_t kRowsPerRead = 1000;
    for (std::size_t from = 0; from < rows.size(); from += kRowsPerRead) {
        const std::span<Json> stretch(rows.data() + from, std::min(kRowsPerRead, rows.size() - from));
        std::vector<std::string> ids = inventoryStockProductIds(stretch);
        if (ids.empty()) {
            continue;
        }
        QCoro::Task<std::vector<PosProduct>> reading = refresh_.catalogueProducts(std::move(ids));
        const std::vector<PosProduct> products = co_await std::move(reading);
        overlayInventoryStocksWithProducts(stretch, products);
    }
    co_return rows;
}

}  // namespace nelvo
