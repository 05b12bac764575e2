/*
 * Brings the local operations data up to date with the service: branches, suppliers, stock,
 * purchases and transfers, each awaited before the next begins. Stock is first pulled as changes
 * from a stored cursor. The full refresh takes over when that pull fails or gets no answer, or
 * when products left out of earlier pulls no longer have an unsent sale. leftOutOfPull_ links the
 * two: the pull records those products by store, and syncInventory reads them to choose.
 */
#include "core/json/json_api_read.h"
#include "core/logging/nelvo_logger.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/inventory_refresh_merge.h"

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

// The one name for stock in requests, in the maps of a result and in the cursor store. A different
// text in one of these places would lose the cursor.
constexpr char kInventoryResource[] = "inventory";
// Ends a run even if the service keeps reporting more. The cursor is stored after each pull that
// brings one, so the next run can go on from there.
constexpr int kMaxInventoryPulls = 20;

const NelvoLogger& logger() {
    static const NelvoLogger instance("OperationsRepository");
    return instance;
}

// Outside the coroutines: GCC fails to lower a braced JSON literal of text keys inside one.
void warnDeltaFailed(const std::string& storeId, const std::string& error) {
    Json data = Json::object();
    data["storeId"] = storeId;
    logger().warning("inventory_delta_failed", data, error);
}

void warnHomeWidgetsFailed(const std::string& error) {
    logger().warning("home_widgets_refresh_failed", nullptr, error);
}

// Rethrows to get at the exception's type, so `failure` must not be null. The callers here pass
// std::current_exception() from inside a catch block, where it is set.
std::string describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// A branch with an empty id counts as no branch, so an empty id does not go out as a filter.
std::optional<std::string> branchOf(const AppSession& session) {
    if (session.branch && !session.branch->id.empty()) {
        return session.branch->id;
    }
    return std::nullopt;
}

SyncPullRequest inventoryPull(const std::string& storeId, const std::optional<std::string>& branchId,
                              const std::optional<DateTime>& cursor,
                              const std::optional<std::string>& cursorId) {
    SyncPullRequest request;
    request.storeId = storeId;
    request.branchId = branchId;
    request.resources = {kInventoryResource};
    // Without a stored cursor the request names only the resource and carries no starting point.
    if (cursor) {
        request.cursors.emplace(kInventoryResource, *cursor);
    }
    if (cursorId) {
        request.cursorIds.emplace(kInventoryResource, *cursorId);
    }
    return request;
}

std::string productIdOf(const Json& row) {
    return json_api::trimmedText(json_api::member(row, "store_product_id")).value_or("");
}

// Whether none of the products a pull left out has an unsent sale any more. Its own coroutine: the
// set read inside the caller's branch came back empty under GCC 12.
QCoro::Task<bool> noneStillPending(QCoro::Task<std::set<std::string>> reading,
                                   std::set<std::string> leftOut) {
    // `leftOut` is a copy, so it stays the same while this read is suspended. For an empty set
    // none_of is true, so the caller has to rule that case out first.
    const std::set<std::string> pending = co_await std::move(reading);
    co_return std::none_of(leftOut.begin(), leftOut.end(),
                           [&](const std::string& id) { return pending.contains(id); });
}

}  // namespace

// The callback is optional, and its failure ends here with a warning. The stock is already stored
// at this point, and a widget that cannot be refreshed must not fail the sync.
QCoro::Task<void> OperationsRepository::notifyHomeWidgets() {
    if (!refresh_.inventoryChanged) {
        co_return;
    }
    try {
        QCoro::Task<void> telling = refresh_.inventoryChanged();
        co_await std::move(telling);
    } catch (...) {
        warnHomeWidgetsFailed(describe(std::current_exception()));
    }
}

// Without a source of pending sales the set is empty, and no pulled row is held back.
QCoro::Task<std::set<std::string>> OperationsRepository::pendingSaleProductIds() {
    if (!refresh_.pendingSaleProductIds) {
        co_return std::set<std::string>{};
    }
    QCoro::Task<std::set<std::string>> reading = refresh_.pendingSaleProductIds();
    std::set<std::string> ids = co_await std::move(reading);
    co_return ids;
}

QCoro::Task<void> OperationsRepository::bootstrapBranches(std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching = remote().fetchBranches(storeId);
    // The local branches are replaced only after the fetch has succeeded; if it throws, the old
    // ones stay.
    std::vector<Json> branches = co_await std::move(fetching);
    QCoro::Task<void> replacing = local_->replaceBranches(std::move(branches));
    co_await std::move(replacing);
}

// Both lists are fetched before either is replaced, so a failed second fetch leaves movements and
// suggestions as they were. The widgets are told last, once both are stored.
QCoro::Task<void> OperationsRepository::bootstrapInventoryActivity(std::optional<std::string> branchId,
                                                                   std::string storeId) {
    QCoro::Task<std::vector<Json>> fetchingMovements = remote().fetchInventoryMovements(branchId, storeId);
    std::vector<Json> movements = co_await std::move(fetchingMovements);
    QCoro::Task<std::vector<Json>> fetchingSuggestions = remote().fetchReorderSuggestions(branchId, storeId);
    std::vector<Json> suggestions = co_await std::move(fetchingSuggestions);
    QCoro::Task<void> replacingMovements = local_->replaceInventoryMovements(storeId, std::move(movements));
    co_await std::move(replacingMovements);
    QCoro::Task<void> replacingSuggestions =
        local_->replaceReorderSuggestions(storeId, std::move(suggestions));
    co_await std::move(replacingSuggestions);
    QCoro::Task<void> telling = notifyHomeWidgets();
    co_await std::move(telling);
}

// Returns whether at least one pull was answered; an answer without rows counts too.
QCoro::Task<bool> OperationsRepository::syncInventoryDelta(AppSession session, std::string storeId) {
    // Called from syncInventory, this exception is caught and logged there, and the full refresh
    // runs instead.
    if (!refresh_.pull || !refresh_.cursors) {
        throw std::logic_error("The inventory pull has no sync service or cursor store.");
    }
    const std::optional<std::string> branchId = branchOf(session);
    QCoro::Task<std::optional<DateTime>> readingCursor = refresh_.cursors->resourceCursor(kInventoryResource);
    std::optional<DateTime> cursor = co_await std::move(readingCursor);
    std::optional<std::string> cursorId;
    // The id only refines a cursor, so it is not read when there is none.
    if (cursor) {
        QCoro::Task<std::optional<std::string>> readingId =
            refresh_.cursors->resourceCursorId(kInventoryResource);
        cursorId = co_await std::move(readingId);
    }
    bool answered = false;
    for (int pull = 0; pull < kMaxInventoryPulls; ++pull) {
        QCoro::Task<std::optional<SyncPullResult>> pulling =
            refresh_.pull(inventoryPull(storeId, branchId, cursor, cursorId));
        std::optional<SyncPullResult> result = co_await std::move(pulling);
        // No result on the first pull gives false and leads to the full refresh. After an answered
        // pull it gives true, and the rows and cursor stored so far remain.
        if (!result) {
            co_return answered;
        }
        if (result->inventory && !result->inventory->empty()) {
            // Read again for each pull with rows, since a sale can be made or sent while the
            // earlier ones are being stored.
            QCoro::Task<std::set<std::string>> readingPending = pendingSaleProductIds();
            const std::set<std::string> pending = co_await std::move(readingPending);
            std::vector<Json> rows = std::move(*result->inventory);
            if (!pending.empty()) {
                // The stored rows of these products hold the local sale decrease the service has not
                // seen; their pulled figures come again with the full refresh once the sale is sent.
                std::set<std::string>& leftOut = leftOutOfPull_[storeId];
                std::erase_if(rows, [&](const Json& row) {
                    const std::string productId = productIdOf(row);
                    if (!pending.contains(productId)) {
                        return false;
                    }
                    leftOut.insert(productId);
                    return true;
                });
            }
            QCoro::Task<std::vector<Json>> overlaying = withCatalogueFigures(std::move(rows));
            rows = co_await std::move(overlaying);
            QCoro::Task<void> writing = local_->upsertInventoryStocksDelta(std::move(rows));
            co_await std::move(writing);
        }
        // The cursor moves on only after the rows are stored: if that write throws, the old cursor
        // stays and the same rows are pulled again. A new cursor without an id clears the old id,
        // which belonged to the previous cursor.
        if (const auto found = result->cursors.find(kInventoryResource); found != result->cursors.end()) {
            cursor = found->second;
            const auto foundId = result->cursorIds.find(kInventoryResource);
            cursorId = foundId != result->cursorIds.end() ? foundId->second : std::nullopt;
            QCoro::Task<void> storing =
                refresh_.cursors->setResourceCursor(kInventoryResource, cursor, cursorId);
            co_await std::move(storing);
        }
        answered = true;
        // A result that says nothing about more stock counts as the last one.
        const auto more = result->hasMore.find(kInventoryResource);
        if (more == result->hasMore.end() || !more->second) {
            break;
        }
    }
    if (answered) {
        QCoro::Task<void> telling = notifyHomeWidgets();
        co_await std::move(telling);
    }
    co_return answered;
}

// Session and store id are references, so the caller must keep both alive until the task is done;
// syncImplementedModules holds them in its own frame while it waits.
QCoro::Task<void> OperationsRepository::syncInventory(const AppSession& session, const std::string& storeId) {
    const std::optional<std::string> branchId = branchOf(session);
    bool pulled = false;
    try {
        QCoro::Task<bool> pulling = syncInventoryDelta(session, storeId);
        pulled = co_await std::move(pulling);
    } catch (...) {
        // `pulled` is still false here, even if some pulls were stored before the failure, so the
        // full refresh follows.
        warnDeltaFailed(storeId, describe(std::current_exception()));
    }
    bool full = !pulled;
    // With products A and B left out, a sale of A still unsent keeps the full refresh back; once
    // neither has one, it runs. For a store not seen before, the lookup creates an empty set,
    // which means nothing was left out.
    if (pulled && !leftOutOfPull_[storeId].empty()) {
        QCoro::Task<bool> checking = noneStillPending(pendingSaleProductIds(), leftOutOfPull_[storeId]);
        full = co_await std::move(checking);
    }
    if (full) {
        QCoro::Task<void> refreshing = bootstrapInventory(branchId, storeId);
        co_await std::move(refreshing);
    } else {
        // The pull brought only stock rows, so movements and reorder suggestions are still fetched
        // as whole lists.
        QCoro::Task<void> refreshing = bootstrapInventoryActivity(branchId, storeId);
        co_await std::move(refreshing);
    }
}

// Without a store there is nothing to sync. An exception from one of the steps ends the run and
// the later ones do not start; only a failed stock pull is absorbed, inside syncInventory.
QCoro::Task<void> OperationsRepository::syncImplementedModules(AppSession session) {
    if (!session.store || session.store->id.empty()) {
        co_return;
    }
    const std::string storeId = session.store->id;
    QCoro::Task<void> branches = bootstrapBranches(storeId);
    co_await std::move(branches);
    QCoro::Task<void> suppliers = bootstrapSuppliers();
    co_await std::move(suppliers);
    QCoro::Task<void> stock = syncInventory(session, storeId);
    co_await std::move(stock);
    QCoro::Task<void> purchases = bootstrapPurchases(storeId, std::nullopt);
    co_await std::move(purchases);
    QCoro::Task<void> transfers = bootstrapTransfers(storeId);
    co_await std::move(transfers);
}

}  // namespace nelvo
