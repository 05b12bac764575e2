#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/schema/app_database_base.h"
#include "features/sync/domain/sync_outbox_item.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

// The sales outbox: the only writer of its table. A sale is queued in the checkout's own
// transaction, leased to one push at a time, and ends either completed or visibly failed; nothing
// deletes a row. Every write passes the database's write queue; "now" is the clock at the start of
// each operation's database work.
class OutboxRepository {
public:
    using IdGenerator = std::function<std::string()>;

    static constexpr std::int64_t kClaimBatchSize = 100;
    // A lease older than this belongs to a pass that never finished.
    static constexpr std::chrono::seconds kLeaseTimeout{300};
    static constexpr std::int64_t kRequeueAllLimit = 500;
    static constexpr std::int64_t kPendingListLimit = 50;

    struct NewSale {
        std::string clientReference{};
        std::optional<std::string> branchId{};
        // The session's tenant code; empty text without a tenant.
        std::string businessId{};
        std::optional<std::string> deviceId{};
        Json payload = Json::object();
    };

    // When the library loaded, on the system clock: before this process could lease any row.
    static DateTime processStartedAt();

    // A lease taken before `leasesTakenBefore` belongs to a process that has ended, so no pass will
    // ever settle it. Whoever builds the repository on another clock gives this instant on that clock.
    explicit OutboxRepository(std::shared_ptr<AppDatabase> database,
                              const Clock& clock = SystemClock::shared(), IdGenerator newId = {},
                              DateTime leasesTakenBefore = processStartedAt());

    // Inside a running write (the checkout's transaction): the row is stored with the sale or not at
    // all. A second row for the same client reference breaks the unique idempotency index. Returns
    // the new row id.
    std::string enqueue(SqlConnection& connection, const NewSale& sale) const;
    QCoro::Task<std::string> enqueue(NewSale sale);

    // Leases up to 100 due sale rows, lowest priority value first, then earliest due, and records
    // them as one batch ("batch_id": the first row's id and each row's position). While a batch's
    // answer has not been read it stays one: once any of its rows is due, the claim takes exactly
    // its claimable rows, in their first order, before any other row, so the push repeats its
    // command id. One BEGIN IMMEDIATE unit (a savepoint inside a running one), so two claimers
    // never lease the same row. A non-empty business id limits the claim to that tenant's rows and
    // to carried-over rows without a tenant whose payload names the store; a row that does not
    // decode is set aside as "blocked" instead of stopping every later sale.
    std::vector<SyncOutboxItem> claimBatch(SqlConnection& connection, const std::string& businessId,
                                           const std::string& storeId) const;
    QCoro::Task<std::vector<SyncOutboxItem>> claimBatch(std::string businessId, std::string storeId);

    // Both end the row's batch: its answer was read.
    void markCompleted(SqlConnection& connection, const std::string& id) const;
    QCoro::Task<void> markCompleted(std::string id);
    void markPermanentlyFailed(SqlConnection& connection, const std::string& id,
                               const std::string& errorMessage) const;
    QCoro::Task<void> markPermanentlyFailed(std::string id, std::string errorMessage);
    // Whether a retried row stays in its batch: kept while the batch's answer is unknown (the
    // service may hold it), released once an answer was read.
    enum class BatchAfterRetry { released, kept };

    // What one push means for one of the rows it carried.
    struct PushOutcome {
        enum class Kind { completed, failedForGood, retry };
        std::string id;
        Kind kind = Kind::retry;
        DateTime nextAttemptAt{};  // retry only
        std::optional<std::string> errorCode{};
        std::optional<std::string> errorMessage{};  // the rejection's text for failedForGood
        BatchAfterRetry batch = BatchAfterRetry::released;
    };
    // Records the outcomes of one push in one unit. A batch is settled whole or not at all: were
    // some of its rows to leave it and the process die before the rest, the rest would go again as
    // a smaller batch under a new command id, and the service would take those sales twice. For
    // each outcome, whether its row is now failed (rejected, or out of attempts).
    QCoro::Task<std::vector<bool>> settlePush(std::vector<PushOutcome> outcomes);
    // Counts one failed delivery; returns true when that was the row's last allowed attempt and it is
    // now failed. A row that no longer exists gives false.
    bool markRetryOrFailed(SqlConnection& connection, const std::string& id, DateTime nextAttemptAt,
                           const std::optional<std::string>& errorCode,
                           const std::optional<std::string>& errorMessage,
                           BatchAfterRetry batch = BatchAfterRetry::released) const;
    QCoro::Task<bool> markRetryOrFailed(std::string id, DateTime nextAttemptAt,
                                        std::optional<std::string> errorCode,
                                        std::optional<std::string> errorMessage,
                                        BatchAfterRetry batch = BatchAfterRetry::released);
    // Returns to "pending" the leases older than kLeaseTimeout and those taken before
    // `leasesTakenBefore`; the number of rows.
    QCoro::Task<std::int64_t> recoverStaleLeases();

    // When the earliest sale row in "retry_wait" is due; none without one.
    QCoro::Task<std::optional<DateTime>> nextRetryDueAt();
    // Product ids of the lines of every sale not yet delivered (failed ones included), so refreshes
    // keep the stock those sales already took.
    QCoro::Task<std::set<std::string>> pendingSaleProductIds();
    // Rows waiting for the user, newest failure first.
    QCoro::Task<std::vector<SyncOutboxItem>> failedItems(std::int64_t limit = 100);
    // Due at once with a fresh attempt count; the last error stays for the record.
    QCoro::Task<void> requeue(std::string id);
    QCoro::Task<std::int64_t> requeueAllFailed();
    QCoro::Task<std::vector<SyncOutboxDomainCount>> countsByDomain();
    // Oldest first, at most 50.
    QCoro::Task<std::vector<SyncOutboxItem>> pendingItemsByDomain(std::string aggregateType);

private:
    DateTime now() const { return DateTime::now(clock_); }

    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    IdGenerator newId_;
    DateTime leasesTakenBefore_;
    db::AppDatabaseBase tables_;
};

}  // namespace nelvo
