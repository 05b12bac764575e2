/*
 * Runs one sync pass for a store: unsent sales are pushed, then the catalogue and customers are
 * brought up to date, either by a delta pull or by a full refresh. The delta pull sends the stored
 * cursor of each resource, writes the returned models and only then moves the cursors forward.
 * Products that appear in unsent sales are merged with their stored row before being written, so a
 * pull does not simply overwrite them. A stored flag records that products arrived without their
 * cost, and makes a later pull fetch them without a cursor.
 */
#include "core/access/access_control.h"
#include "core/logging/nelvo_logger.h"
#include "core/value/mapped.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/sync.h"

#include <array>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("PosRepository");
    return instance;
}

// Each name serves both as the resource asked for and as the key of its stored cursor, so changing
// one here would lose touch with the cursor already saved.
constexpr std::array<const char*, 3> kPulledResources{"products", "customers", "categories"};

// A list missing from the answer and an empty list both give an empty vector, which callers take
// as nothing to write.
template <class Model>
std::vector<Model> modelsOf(const std::optional<std::vector<Json>>& items) {
    return items ? mapped(*items, &Model::fromApi) : std::vector<Model>{};
}

}  // namespace

// For a single product; reads the set of pending ids on each call, so loops should read it once
// and use _protectPendingSaleStockWith instead.
QCoro::Task<PosProduct> PosRepository::protectPendingSaleStock(PosProduct product) {
    const std::shared_ptr<OutboxRepository> outbox = c_.outbox;
    QCoro::Task<std::set<std::string>> readingPending = outbox->pendingSaleProductIds();
    const std::set<std::string> pendingIds = co_await std::move(readingPending);
    QCoro::Task<PosProduct> protecting = _protectPendingSaleStockWith(pendingIds, std::move(product));
    co_return co_await std::move(protecting);
}

// With pending ids {"a"}, product "b" comes back unchanged, while "a" is merged with its stored
// row, or comes back unchanged if none is stored. The set is held by reference, so the caller must
// keep it alive until the task has been awaited.
QCoro::Task<PosProduct> PosRepository::_protectPendingSaleStockWith(const std::set<std::string>& pendingIds,
                                                                    PosProduct product) {
    if (!pendingIds.contains(product.id)) {
        co_return product;
    }
    const std::shared_ptr<CatalogueLocalStore> local = c_.catalogue;
    QCoro::Task<std::optional<PosProduct>> readingLocal = local->readProduct(product.id);
    const std::optional<PosProduct> stored = co_await std::move(readingLocal);
    co_return stored ? _mergeCatalogRefreshProduct(true, *stored, std::move(product)) : product;
}

// Returns false only when the pull yields no answer, in which case nothing has been written and
// the caller can fall back to a full refresh. An answer without any changes still returns true.
QCoro::Task<bool> PosRepository::syncCatalogDelta(AppSession session, std::string storeId) {
    const std::shared_ptr<CatalogueLocalStore> local = c_.catalogue;
    const std::shared_ptr<CustomerLocalStore> customerStore = c_.customers;
    const std::shared_ptr<SyncRemoteDataSource> syncRemote = c_.syncRemote;
    SyncBookkeeping cursors(local->database(), *c_.clock);
    const bool mayViewCosts = canViewCosts(&session);
    bool costUnseen = false;
    // The flag is read only for users who may see costs. For others costUnseen stays false, so
    // their pull uses the products cursor as usual and does not clear the flag.
    if (mayViewCosts) {
        QCoro::Task<bool> readingFlag = local->catalogCostUnseen();
        costUnseen = co_await std::move(readingFlag);
    }
    SyncPullRequest request;
    request.storeId = storeId;
    if (session.branch) {
        request.branchId = session.branch->id;
    }
    for (const char* resource : kPulledResources) {
        request.resources.emplace_back(resource);
        // Products a user was shown without their cost come again whole once the cost is visible.
        if (costUnseen && std::string_view(resource) == "products") {
            continue;
        }
        QCoro::Task<std::optional<DateTime>> readingCursor = cursors.resourceCursor(resource);
        const std::optional<DateTime> at = co_await std::move(readingCursor);
        // Without a stored cursor the resource is still requested, just with no starting point,
        // and its cursor id is not looked up either.
        if (!at) {
            continue;
        }
        request.cursors.emplace(resource, *at);
        QCoro::Task<std::optional<std::string>> readingId = cursors.resourceCursorId(resource);
        if (std::optional<std::string> lastId = co_await std::move(readingId)) {
            request.cursorIds.emplace(resource, std::move(*lastId));
        }
    }
    QCoro::Task<std::optional<SyncPullResult>> pulling = syncRemote->pull(std::move(request));
    const std::optional<SyncPullResult> answer = co_await std::move(pulling);
    if (!answer) {
        co_return false;
    }

    if (std::vector<PosCategory> categories = modelsOf<PosCategory>(answer->categories);
        !categories.empty()) {
        QCoro::Task<void> writing = local->upsertCategoriesDelta(std::move(categories));
        co_await std::move(writing);
    }
    if (std::vector<PosProduct> products = modelsOf<PosProduct>(answer->products); !products.empty()) {
        // One read of the unsent sales covers every pulled product.
        QCoro::Task<std::set<std::string>> readingPending = c_.outbox->pendingSaleProductIds();
        const std::set<std::string> pendingIds = co_await std::move(readingPending);
        // This has to run before upsertProductsDelta, because the merge reads the stored row that
        // the write is about to change.
        for (PosProduct& product : products) {
            QCoro::Task<PosProduct> protecting = _protectPendingSaleStockWith(pendingIds, std::move(product));
            product = co_await std::move(protecting);
        }
        QCoro::Task<void> writing = local->upsertProductsDelta(std::move(products));
        co_await std::move(writing);
    }
    if (std::vector<PosCustomer> customers = modelsOf<PosCustomer>(answer->customers); !customers.empty()) {
        QCoro::Task<void> writing = customerStore->upsertCustomersDelta(std::move(customers));
        co_await std::move(writing);
    }
    // Cursors move only after the models are stored. If a write above throws, the old cursors
    // remain and the next pull asks for the same changes again. Resources the answer gives no
    // cursor for keep theirs.
    for (const auto& [resource, at] : answer->cursors) {
        std::optional<std::string> lastId;
        if (const auto id = answer->cursorIds.find(resource); id != answer->cursorIds.end()) {
            lastId = id->second;
        }
        QCoro::Task<void> storing = cursors.setResourceCursor(resource, at, std::move(lastId));
        co_await std::move(storing);
    }
    // Cleared only after the full product list has been written, so a pull that fails earlier
    // leaves the flag set and the next one fetches the products whole again.
    if (costUnseen) {
        QCoro::Task<void> clearing = local->setCatalogCostUnseen(false);
        co_await std::move(clearing);
    }
    // One product without a "cost" key is enough to set the flag. A key that is present with a
    // null value counts as having a cost, and an empty list sets nothing.
    if (!mayViewCosts && answer->products) {
        const bool withoutCost = std::any_of(answer->products->begin(), answer->products->end(),
                                             [](const Json& item) { return !item.contains("cost"); });
        if (withoutCost) {
            QCoro::Task<void> setting = local->setCatalogCostUnseen(true);
            co_await std::move(setting);
        }
    }
    co_return true;
}

// Returns the number of sales pushed, whichever way the catalogue was refreshed afterwards. A
// session without a store, or with an empty store id, does nothing and returns 0.
QCoro::Task<std::int64_t> PosRepository::syncImplementedModules(bool deltaFirst, AppSession session) {
    if (!session.store || session.store->id.empty()) {
        co_return 0;
    }
    const std::string storeId = session.store->id;
    // A session without a tenant passes an empty code, for which the push returns 0 at once; the
    // refresh below still runs.
    QCoro::Task<std::int64_t> pushing =
        syncPendingSales(session.tenant ? session.tenant->code : std::string(), storeId);
    const std::int64_t pushed = co_await std::move(pushing);
    if (deltaFirst) {
        bool applied = false;
        // A delta that throws is only logged. Like one that returns false, it leaves applied
        // unset, and the full refresh takes over.
        try {
            QCoro::Task<bool> pulling = syncCatalogDelta(session, storeId);
            applied = co_await std::move(pulling);
        } catch (...) {
            logger().warning("catalog_delta_failed", Json{{"storeId", storeId}},
                             errorText(std::current_exception()));
        }
        if (applied) {
            co_return pushed;
        }
    }
    // An error here reaches the caller, unlike one from the customer refresh below, which is
    // logged so that the count of pushed sales is still returned.
    QCoro::Task<void> refreshing = bootstrapCatalog(storeId);
    co_await std::move(refreshing);
    try {
        QCoro::Task<void> refreshingCustomers = bootstrapCustomers(storeId);
        co_await std::move(refreshingCustomers);
    } catch (...) {
        logger().warning("customer_bootstrap_failed", Json{{"storeId", storeId}},
                         errorText(std::current_exception()));
    }
    co_return pushed;
}

}  // namespace nelvo
