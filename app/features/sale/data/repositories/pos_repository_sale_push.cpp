/*
 * Pushes the unsent sales held in the outbox to the service as one batch and records the outcome
 * on the device. Rows are claimed first, matched to their local sales by aggregateId, and matched
 * to the service's answer by client reference. Two stores have to agree afterwards: the outbox,
 * updated through SalePushSettlement, and the sale store, updated through markSaleSynced and
 * markSaleFailed. An exception while reading, sending or settling leads to one rescheduling step,
 * after which the same exception goes on to the caller.
 */
#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"
#include "core/reliability/fault_point.h"
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/sync.h"

#include <map>
#include <set>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("PosRepository");
    return instance;
}

struct RequestFailure {
    std::string code;
    std::string message;
    std::optional<std::chrono::milliseconds> retryAfter;
};

// A service error with status 429 becomes RATE_LIMITED and one with 503 becomes SERVER_TEMPORARY,
// as does every other status. Both carry the service's retry delay if it gave one. Anything that
// is not a service error becomes NETWORK_ERROR, described only by its type name and without a
// delay.
RequestFailure requestFailureOf(const std::exception_ptr& error) {
    if (const std::optional<NelvoApiException> api = asNelvoApiException(error)) {
        return {api->statusCode() == 429 ? "RATE_LIMITED" : "SERVER_TEMPORARY",
                api->safeSummary().toStdString(), api->retryAfter()};
    }
    return {"NETWORK_ERROR", exceptionTypeName(error).toStdString(), std::nullopt};
}

// The sale as the service numbered it; the service's blanks keep what the sale already had.
PosSaleRecord acceptedSale(PosSaleRecord sale, const SyncPushSyncedItem& item) {
    sale.remoteSaleId = item.saleId;
    sale.remoteInvoiceId = item.invoiceId ? item.invoiceId : sale.remoteInvoiceId;
    sale.saleNumber = item.saleNumber ? item.saleNumber : sale.saleNumber;
    sale.invoiceNumber = item.invoiceNumber ? item.invoiceNumber : sale.invoiceNumber;
    sale.status = item.status.value_or(sale.status);
    return sale;
}

}  // namespace

// Returns the number of rows the settlement reports as completed, which is 0 when there is no
// tenant or nothing was claimed.
QCoro::Task<std::int64_t> PosRepository::syncPendingSales(std::optional<std::string> tenantCode,
                                                          std::optional<std::string> storeId) {
    // Copies of the shared pointers keep these stores alive across every suspension of this
    // coroutine.
    const std::shared_ptr<OutboxRepository> outbox = c_.outbox;
    const std::shared_ptr<SaleLocalStore> sales = c_.sales;
    const std::shared_ptr<SyncRemoteDataSource> syncRemote = c_.syncRemote;
    // Without a tenant nothing could be sent, and claiming would count a failed attempt on every
    // due sale: eight such passes would fail them for good.
    if (!tenantCode || tenantCode->empty()) {
        co_return 0;
    }
    QCoro::Task<std::vector<SyncOutboxItem>> claiming =
        outbox->claimBatch(tenantCode.value_or(""), storeId.value_or(""));
    const std::vector<SyncOutboxItem> claimed = co_await std::move(claiming);
    if (claimed.empty()) {
        co_return 0;
    }
    SalePushSettlement settlement(*outbox, *c_.clock, c_.retryPolicy);

    // Sales out of their last attempt fail on the device too, where the user sees them.
    std::map<std::string, PosSaleRecord> pending;
    // A failure whose sale was not read into pending is passed over, since there is no local
    // record to mark. This lambda is a coroutine and reaches its captures through the closure
    // object, so it has to stay a named local that outlives each call; a temporary could be gone
    // after the first suspension.
    auto failForGood = [&](std::vector<SaleFailedForGood> failures) -> QCoro::Task<void> {
        for (const SaleFailedForGood& failure : failures) {
            const auto sale = pending.find(failure.item.aggregateId);
            if (sale == pending.end()) {
                continue;
            }
            QCoro::Task<void> marking =
                sales->markSaleFailed(failure.item.aggregateId, failure.reason, sale->second);
            co_await std::move(marking);
            QCoro::Task<void> recording = sales->recordSaleSyncFailure(failure.reason, sale->second);
            co_await std::move(recording);
        }
    };
    // Rows the service accepted are never rescheduled: sending them again could only repeat the
    // answer, while a retry count could fail a sale the service already holds.
    std::set<std::string> accepted;
    // Settles as failed requests only those claimed rows whose id is not in accepted: with three
    // rows claimed and one accepted, two are passed on.
    auto rescheduleAfter = [&](std::exception_ptr error) -> QCoro::Task<void> {
        const RequestFailure failure = requestFailureOf(error);
        std::vector<SyncOutboxItem> unsettled;
        for (const SyncOutboxItem& item : claimed) {
            if (!accepted.contains(item.id)) {
                unsettled.push_back(item);
            }
        }
        QCoro::Task<SalePushSettlementResult> settling = settlement.settleRequestFailure(
            std::move(unsettled), failure.code, failure.message, failure.retryAfter);
        SalePushSettlementResult result = co_await std::move(settling);
        try {
            QCoro::Task<void> failing = failForGood(std::move(result.failedForGood));
            co_await std::move(failing);
        } catch (...) {
            // The outbox rows already say failed; the push's own error is the one to report.
            logger().warning("sale_fail_for_good_failed", nullptr, errorText(std::current_exception()));
        }
    };

    // Kept outside the try block because rescheduling has to co_await, which a catch handler does
    // not allow.
    std::exception_ptr error;
    std::int64_t count = 0;
    try {
        std::vector<std::string> claimedSales;
        claimedSales.reserve(claimed.size());
        for (const SyncOutboxItem& item : claimed) {
            claimedSales.push_back(item.aggregateId);
        }
        QCoro::Task<std::vector<PosSaleRecord>> reading =
            sales->pendingSales(std::nullopt, std::move(claimedSales));
        for (PosSaleRecord& sale : co_await std::move(reading)) {
            // The key is copied out first so that it cannot depend on a sale that is being moved
            // into the map in the same call.
            std::string id = sale.localId;
            pending.insert_or_assign(std::move(id), std::move(sale));
        }
        // The pointers refer to elements of claimed, which is const and lives until the end of the
        // function, so they stay valid. If two rows shared a client reference, the later one would
        // take the entry.
        std::map<std::string, const SyncOutboxItem*> byReference;
        std::vector<Json> payloads;
        payloads.reserve(claimed.size());
        for (const SyncOutboxItem& item : claimed) {
            byReference.insert_or_assign(SalePushSettlement::clientReferenceOf(item), &item);
            payloads.push_back(item.payload);
        }
        QCoro::Task<SyncPushResult> pushing = syncRemote->pushSalesBatch(std::move(payloads));
        const SyncPushResult answer = co_await std::move(pushing);
        // Sits between receiving the answer and the first local write made from it, so an
        // exception raised here is handled with accepted still empty.
        reachFaultPoint(fault_points::kSalePushAnswerRead);

        SalePushAnswer settled;
        for (const SyncPushSyncedItem& item : answer.synced) {
            const auto row = byReference.find(item.clientReference);
            // A reference that matches no claimed row is ignored: it changes no sale and is not
            // handed to the settlement.
            if (row == byReference.end()) {
                continue;
            }
            const SyncOutboxItem& claimedRow = *row->second;
            // A row without a local sale still counts as synced; only the update of the sale
            // record is left out.
            if (const auto sale = pending.find(claimedRow.aggregateId); sale != pending.end()) {
                QCoro::Task<void> marking =
                    sales->markSaleSynced(claimedRow.aggregateId, acceptedSale(sale->second, item));
                co_await std::move(marking);
            }
            accepted.insert(claimedRow.id);
            settled.synced.push_back(item.clientReference);
        }
        for (const SyncPushFailedItem& item : answer.failed) {
            // A rejection without a client reference cannot be tied to a row, so it is not
            // reported as rejected. The last field is true when the service sent validation errors
            // with it.
            if (item.clientReference) {
                settled.rejected.push_back(
                    {*item.clientReference, item.error, item.validationErrors.has_value()});
            }
        }
        QCoro::Task<SalePushSettlementResult> settling = settlement.settleAnswer(claimed, std::move(settled));
        SalePushSettlementResult result = co_await std::move(settling);
        // Counts what the settlement completed, not the length of the service's synced list, which
        // may hold references that were skipped above.
        count = std::int64_t(result.completed.size());
        QCoro::Task<void> failing = failForGood(std::move(result.failedForGood));
        co_await std::move(failing);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        QCoro::Task<void> rescheduling = rescheduleAfter(error);
        co_await std::move(rescheduling);
        // The caller gets the original exception and no count. In syncImplementedModules nothing
        // catches it, so a failed push also stops the catalogue refresh that would follow.
        std::rethrow_exception(error);
    }
    co_return count;
}

}  // namespace nelvo
