/*
 * Carries out purchasing, transfer and supplier operations by calling the service first and then
 * bringing the local store into line with its answer. Creating an order, entry or transfer goes
 * through createOrKeepDraft, which can keep the payload as a local draft, and then through
 * afterCreate. Receipts, dispatches and returns have no draft, and followWrite decides whether
 * trouble after an accepted write reaches the caller. The product figures of the point of sale are
 * brought up to date last, by refreshPosProducts.
 */
#include "features/operations/data/operations_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_read.h"
#include "core/logging/nelvo_logger.h"
#include "core/text/unicode_trim.h"
#include "features/operations/domain/operation_line_product_ids.h"

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

// The function-local static is built on first use, so logging does not depend on the start-up
// order of other static objects.
const NelvoLogger& logger() {
    static const NelvoLogger instance("OperationsRepository");
    return instance;
}

// Outside the coroutines: GCC fails to lower a braced JSON literal of text keys inside one.
void warn(std::string_view event, const char* key, const std::string& value, const char* error) {
    Json data = Json::object();
    data[key] = value;
    logger().warning(event, data, std::string(error));
}

}  // namespace

// A repository built without a remote source fails here with logic_error and not on a null
// pointer. createOrKeepDraft catches only NelvoApiException, so this error does not end up as a
// draft.
OperationsRemoteDataSource& OperationsRepository::remote() const {
    if (!refresh_.remote) {
        throw std::logic_error("The operations repository has no service to call.");
    }
    return *refresh_.remote;
}

// Products are refreshed one after another, and a std::exception from one is logged and passed
// over, so it neither stops the rest nor fails the caller's write. Without a refreshProduct hook
// nothing happens.
QCoro::Task<void> OperationsRepository::refreshPosProducts(std::vector<std::string> productIds) {
    if (!refresh_.refreshProduct) {
        co_return;
    }
    std::vector<std::string> distinct;
    for (const std::string& id : productIds) {
        std::string trimmed(trimUnicodeWhitespace(id));
        // Duplicates are matched after trimming and first-seen order is kept: " p1", "p1", "" and
        // "p2" leave p1 and p2, so two refreshes run.
        if (!trimmed.empty() && std::find(distinct.begin(), distinct.end(), trimmed) == distinct.end()) {
            distinct.push_back(std::move(trimmed));
        }
    }
    for (const std::string& id : distinct) {
        try {
            co_await refresh_.refreshProduct(id);
        } catch (const std::exception& error) {
            // The product shows its older figures until its next refresh.
            warn("operations.product_refresh_failed", "product_id", id, error.what());
        }
    }
}

// ---- bootstraps

QCoro::Task<void> OperationsRepository::bootstrapPurchases(std::string storeId,
                                                           std::optional<std::string> branchId) {
    // Each list is fetched in full before its replace begins, so a failed fetch leaves that local
    // list as it was. The three pairs are not one unit: if the entries fetch throws, the orders
    // are already new while entries and returns are still the older ones.
    std::vector<Json> orders = co_await remote().fetchPurchaseOrders(branchId, storeId);
    co_await local_->replacePurchaseOrders(storeId, std::move(orders));
    std::vector<Json> entries = co_await remote().fetchPurchaseEntries(branchId, storeId);
    co_await local_->replacePurchaseEntries(storeId, std::move(entries));
    std::vector<Json> returns = co_await remote().fetchPurchaseReturns(branchId, storeId);
    co_await local_->replacePurchaseReturns(storeId, std::move(returns));
}

QCoro::Task<void> OperationsRepository::bootstrapSuppliers() {
    std::vector<Json> suppliers = co_await remote().fetchSuppliers();
    co_await local_->replaceSuppliers(std::move(suppliers));
}

QCoro::Task<void> OperationsRepository::bootstrapTransfers(std::string storeId) {
    std::vector<Json> transfers = co_await remote().fetchTransfers(storeId);
    co_await local_->replaceTransfers(storeId, std::move(transfers));
}

// ---- creates with a draft fallback

QCoro::Task<std::optional<Json>> OperationsRepository::createOrKeepDraft(
    std::function<QCoro::Task<Json>()> create, std::optional<std::string> branchId, const Json& payload,
    std::string title, const char* type, std::optional<OperationDraftRecord>& draft) {
    // Gives back the service's answer, or nullopt once a draft is saved and draft is filled.
    // payload and draft refer into the caller's frame, so the caller has to await this task while
    // both still exist.
    std::optional<Json> created;
    bool keep = false;
    try {
        created = co_await create();
    } catch (const NelvoApiException& error) {
        // A 4xx is the service's answer to this body: sending it again later cannot succeed.
        if (error.statusCode() && *error.statusCode() < 500) {
            throw;
        }
        // Reached with no status code at all or with one of 500 or above: a 503 keeps the draft,
        // while a 422 has already been rethrown.
        keep = true;
    }
    // C++ forbids co_await inside a catch handler, so keep carries the decision out and the draft
    // is saved here.
    if (keep) {
        draft = co_await local_->saveDraft(std::move(branchId), payload, std::move(title), type);
        co_return std::nullopt;
    }
    co_return created;
}

// The record already exists on the service when step runs, so a std::exception is only logged:
// passed on, it would look like a failed create and invite a second one. step is held by value in
// this frame, which keeps the lambda's captures alive while the coroutine it started is suspended.
QCoro::Task<void> OperationsRepository::afterCreate(const char* type,
                                                    std::function<QCoro::Task<void>()> step) {
    try {
        co_await step();
    } catch (const std::exception& error) {
        warn("operations.create_follow_up_failed", "type", type, error.what());
    }
}

// branchId is copied into the draft call because the follow-up needs it again, while title is
// moved because only a draft uses it.
QCoro::Task<OperationMutationResult<PurchaseOrderRecord>> OperationsRepository::createPurchaseOrder(
    std::optional<std::string> branchId, Json payload, std::string storeId, std::string title) {
    OperationMutationResult<PurchaseOrderRecord> result;
    const std::optional<Json> created =
        co_await createOrKeepDraft([&] { return remote().createPurchaseOrder(payload); }, branchId, payload,
                                   std::move(title), kPurchaseOrderDraft, result.draft);
    if (!created) {
        result.outcome = OperationMutationResult<PurchaseOrderRecord>::Outcome::keptAsDraft;
        co_return result;
    }
    co_await afterCreate(kPurchaseOrderDraft, [&]() -> QCoro::Task<void> {
        // Stored before the full refetch, so the new order is in the local store even if that
        // refetch fails.
        co_await local_->upsertPurchaseOrder(*created);
        co_await bootstrapPurchases(storeId, branchId);
    });
    result.record = PurchaseOrderRecord::fromApi(*created);
    co_return result;
}

// Creating an entry refetches purchases but not inventory or product figures; that work belongs to
// receivePurchaseEntry.
QCoro::Task<OperationMutationResult<PurchaseEntryRecord>> OperationsRepository::createPurchaseEntry(
    std::optional<std::string> branchId, Json payload, std::string storeId, std::string title) {
    OperationMutationResult<PurchaseEntryRecord> result;
    const std::optional<Json> created =
        co_await createOrKeepDraft([&] { return remote().createPurchaseEntry(payload); }, branchId, payload,
                                   std::move(title), kPurchaseEntryDraft, result.draft);
    if (!created) {
        result.outcome = OperationMutationResult<PurchaseEntryRecord>::Outcome::keptAsDraft;
        co_return result;
    }
    co_await afterCreate(kPurchaseEntryDraft, [&]() -> QCoro::Task<void> {
        co_await local_->upsertPurchaseEntry(*created);
        co_await bootstrapPurchases(storeId, branchId);
    });
    result.record = PurchaseEntryRecord::fromApi(*created);
    co_return result;
}

QCoro::Task<OperationMutationResult<StockTransferRecord>> OperationsRepository::createTransfer(
    std::optional<std::string> branchId, Json payload, std::string storeId, std::string title) {
    OperationMutationResult<StockTransferRecord> result;
    const std::optional<Json> created =
        co_await createOrKeepDraft([&] { return remote().createTransfer(payload); }, branchId, payload,
                                   std::move(title), kTransferDraft, result.draft);
    if (!created) {
        result.outcome = OperationMutationResult<StockTransferRecord>::Outcome::keptAsDraft;
        co_return result;
    }
    co_await afterCreate(kTransferDraft, [&]() -> QCoro::Task<void> {
        co_await local_->upsertTransfer(*created);
        co_await bootstrapTransfers(storeId);
    });
    result.record = StockTransferRecord::fromApi(*created);
    co_return result;
}

// ---- mutations that need the service

QCoro::Task<void> OperationsRepository::followWrite(FollowUpFailure followUp, const char* write,
                                                    std::function<QCoro::Task<void>()> step) {
    // With raise, an exception from step reaches the caller even though the service has already
    // accepted the write, so repeating the whole call would send the write again. Otherwise the
    // exception is logged and the caller still gets a result.
    if (followUp == FollowUpFailure::raise) {
        co_await step();
        co_return;
    }
    try {
        co_await step();
    } catch (const std::exception& error) {
        warn("operations.write_follow_up_failed", "write", write, error.what());
    }
}

QCoro::Task<PurchaseEntryRecord> OperationsRepository::readBackReceivedEntry(std::string branchId,
                                                                             std::string entryId,
                                                                             std::string storeId) {
    // Both refetches come before the local read, which would otherwise return the entry as it
    // stood before the receipt.
    co_await bootstrapPurchases(storeId, branchId);
    co_await bootstrapInventory(branchId, storeId);
    const std::vector<PurchaseEntryRecord> entries =
        co_await local_->readPurchaseEntries(branchId, "", storeId);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const PurchaseEntryRecord& entry) { return entry.id == entryId; });
    // Under raise the caller sees this message; otherwise followWrite logs it and
    // receivePurchaseEntry falls back to the service's answer.
    if (found == entries.end()) {
        throw std::runtime_error("The service recorded the receipt, but purchase entry " + entryId +
                                 " is no longer among the branch's entries.");
    }
    std::vector<std::string> productIds;
    for (const PurchaseLineRecord& line : found->lines) {
        productIds.push_back(line.storeProductId);
    }
    co_await refreshPosProducts(std::move(productIds));
    co_return *found;
}

QCoro::Task<PurchaseEntryRecord> OperationsRepository::receivePurchaseEntry(std::string branchId,
                                                                            std::string entryId, Json payload,
                                                                            std::string storeId,
                                                                            FollowUpFailure followUp) {
    const Json answer = co_await remote().receivePurchaseEntry(entryId, std::move(payload));
    // Stays empty unless the whole read-back succeeds, so it also tells the return below which
    // source to use: the local record or the answer of the receive call.
    std::optional<PurchaseEntryRecord> entry;
    co_await followWrite(followUp, "purchase_entry_receipt", [&]() -> QCoro::Task<void> {
        entry = co_await readBackReceivedEntry(branchId, entryId, storeId);
    });
    co_return entry ? *entry : PurchaseEntryRecord::fromApi(answer);
}

QCoro::Task<PurchaseReturnRecord> OperationsRepository::createPurchaseReturn(Json payload,
                                                                             FollowUpFailure followUp) {
    // A failure of this call reaches the caller in either mode, since followWrite covers only the
    // steps after it.
    const Json created = co_await remote().createPurchaseReturn(std::move(payload));
    co_await followWrite(followUp, "purchase_return", [&]() -> QCoro::Task<void> {
        co_await local_->upsertPurchaseReturn(created);
        co_await refreshPosProducts(operationLineProductIds(created));
    });
    co_return PurchaseReturnRecord::fromApi(created);
}

QCoro::Task<StockTransferRecord> OperationsRepository::dispatchTransfer(std::string branchId, Json payload,
                                                                        std::string storeId,
                                                                        std::string transferId,
                                                                        FollowUpFailure followUp) {
    const Json updated = co_await remote().dispatchTransfer(std::move(payload), transferId);
    co_await followWrite(followUp, "transfer_dispatch", [&]() -> QCoro::Task<void> {
        // A throw at one step skips the later ones, so the transfer itself is stored before the
        // wider refetches are tried. The product ids come from the service's answer, not from the
        // payload.
        co_await local_->upsertTransfer(updated);
        co_await bootstrapInventory(branchId, storeId);
        co_await refreshPosProducts(operationLineProductIds(updated));
    });
    co_return StockTransferRecord::fromApi(updated);
}

QCoro::Task<StockTransferRecord> OperationsRepository::receiveTransfer(std::string branchId, Json payload,
                                                                       std::string storeId,
                                                                       std::string transferId,
                                                                       FollowUpFailure followUp) {
    const Json updated = co_await remote().receiveTransfer(std::move(payload), transferId);
    co_await followWrite(followUp, "transfer_receipt", [&]() -> QCoro::Task<void> {
        co_await local_->upsertTransfer(updated);
        co_await bootstrapInventory(branchId, storeId);
        co_await refreshPosProducts(operationLineProductIds(updated));
    });
    co_return StockTransferRecord::fromApi(updated);
}

QCoro::Task<SupplierRecord> OperationsRepository::saveSupplier(Json payload,
                                                               std::optional<std::string> supplierId) {
    const Json saved = co_await remote().saveSupplier(std::move(payload), std::move(supplierId));
    // Read before it is stored: a supplier the records cannot read would fail every later list.
    SupplierRecord supplier = SupplierRecord::fromApi(saved);
    // An error from this local write reaches the caller too, although the service has already
    // saved the supplier.
    co_await local_->upsertSupplier(saved);
    co_return supplier;
}

// Updates one local entry from the service and returns it; when the fetch fails, the error goes to
// the caller and the stored copy is not used instead.
QCoro::Task<PurchaseEntryRecord> OperationsRepository::purchaseEntryDetail(std::string entryId) {
    const Json entry = co_await remote().fetchPurchaseEntryDetail(std::move(entryId));
    co_await local_->upsertPurchaseEntry(entry);
    co_return PurchaseEntryRecord::fromApi(entry);
}

}  // namespace nelvo
