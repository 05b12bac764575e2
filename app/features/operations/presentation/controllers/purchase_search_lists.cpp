/*
 * Builds the in-memory search lists of purchase orders, entries and returns, and the providers
 * that load them. A provider reads the records of the active store and branch filter, then hands
 * them to a builder that computes one search text per record. The finished list is shared as a
 * pointer to const, so a page can match new keys against it without another read. A change of the
 * watched store, repository or branch filter makes a provider run again.
 */
#include "features/operations/presentation/controllers/purchase_search_lists.h"

#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/operations_search.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/sale.h"

namespace nelvo {

// Texts and records are paired by index: a key found in texts[2] yields position 2, which is then
// read as records[2]. The loop must therefore push exactly one text per order, in the same order,
// skipping none.
PurchaseOrderSearchList purchaseOrderSearchList(std::vector<PurchaseOrderRecord> orders) {
    std::vector<std::string> texts;
    texts.reserve(orders.size());
    for (const PurchaseOrderRecord& order : orders) {
        // An absent supplier or branch name goes in as an empty string, so the order still gets
        // its text.
        texts.push_back(operationsSearchText({order.purchaseNumber, order.supplierName.value_or(""),
                                              order.branchName.value_or(""), order.status}));
    }
    // The orders are moved only here, after the loop has read them.
    return PurchaseOrderSearchList(std::move(orders), std::move(texts));
}

PurchaseEntrySearchList purchaseEntrySearchList(std::vector<PurchaseEntryRecord> entries) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const PurchaseEntryRecord& entry : entries) {
        // An entry can also be found by the number of its purchase order, when it has one.
        texts.push_back(operationsSearchText({entry.entryNumber, entry.purchaseOrderNumber.value_or(""),
                                              entry.supplierName.value_or(""), entry.branchName.value_or(""),
                                              entry.status}));
    }
    return PurchaseEntrySearchList(std::move(entries), std::move(texts));
}

PurchaseReturnSearchList purchaseReturnSearchList(std::vector<PurchaseReturnRecord> returns) {
    std::vector<std::string> texts;
    texts.reserve(returns.size());
    for (const PurchaseReturnRecord& record : returns) {
        // Takes in the number of the purchase entry, but no branch name, unlike the texts of
        // orders and entries.
        texts.push_back(operationsSearchText({record.returnNumber, record.purchaseEntryNumber.value_or(""),
                                              record.supplierName.value_or(""), record.status}));
    }
    return PurchaseReturnSearchList(std::move(returns), std::move(texts));
}

const FutureProvider<std::shared_ptr<const PurchaseOrderSearchList>> purchaseOrderSearchListProvider{
    "purchaseOrderSearchListProvider",
    [](Ref& ref) -> QCoro::Task<std::shared_ptr<const PurchaseOrderSearchList>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        // Without a store the result is an empty list, not a null pointer:
        // OperationsSearchState::take skips a null one, which would leave a page with no rows and
        // no error, its loading state. The return comes before the other watches, so this run
        // depends on the store alone.
        if (!storeId || storeId->empty()) {
            co_return std::make_shared<const PurchaseOrderSearchList>(purchaseOrderSearchList({}));
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        // The search argument is left empty because matching happens later, in
        // OperationsSearchList; watching the page's search text here would bring back a read per
        // keystroke.
        QCoro::Task<std::vector<PurchaseOrderRecord>> reading =
            repository->purchaseOrders(branchId, std::string(), *storeId);
        std::vector<PurchaseOrderRecord> records = co_await std::move(reading);
        // Each run makes a new pointer, and that is how OperationsSearchState::take notices a
        // reload and matches its current key again.
        co_return std::make_shared<const PurchaseOrderSearchList>(
            purchaseOrderSearchList(std::move(records)));
    }};

const FutureProvider<std::shared_ptr<const PurchaseEntrySearchList>> purchaseEntrySearchListProvider{
    "purchaseEntrySearchListProvider",
    [](Ref& ref) -> QCoro::Task<std::shared_ptr<const PurchaseEntrySearchList>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (!storeId || storeId->empty()) {
            co_return std::make_shared<const PurchaseEntrySearchList>(purchaseEntrySearchList({}));
        }
        // Both watches come before the co_await, so the dependencies are registered before the
        // coroutine can suspend.
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        QCoro::Task<std::vector<PurchaseEntryRecord>> reading =
            repository->purchaseEntries(branchId, std::string(), *storeId);
        std::vector<PurchaseEntryRecord> records = co_await std::move(reading);
        co_return std::make_shared<const PurchaseEntrySearchList>(
            purchaseEntrySearchList(std::move(records)));
    }};

const FutureProvider<std::shared_ptr<const PurchaseReturnSearchList>> purchaseReturnSearchListProvider{
    "purchaseReturnSearchListProvider",
    [](Ref& ref) -> QCoro::Task<std::shared_ptr<const PurchaseReturnSearchList>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (!storeId || storeId->empty()) {
            co_return std::make_shared<const PurchaseReturnSearchList>(purchaseReturnSearchList({}));
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        const auto branchId = ref.watch(purchaseBranchFilterProvider);
        QCoro::Task<std::vector<PurchaseReturnRecord>> reading =
            repository->purchaseReturns(branchId, std::string(), *storeId);
        // A failed read throws here, so no list is made and the error passes to the provider.
        std::vector<PurchaseReturnRecord> records = co_await std::move(reading);
        co_return std::make_shared<const PurchaseReturnSearchList>(
            purchaseReturnSearchList(std::move(records)));
    }};

}  // namespace nelvo
