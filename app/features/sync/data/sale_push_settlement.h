#pragma once

#include "core/time/clock.h"
#include "features/sync/data/outbox_repository.h"
#include "features/sync/domain/sync_retry_policy.h"

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the service said about the sales of one push, by client reference.
struct SalePushAnswer {
    struct Rejection {
        std::string clientReference;
        std::string error;
        bool hasValidationErrors = false;
    };
    std::vector<std::string> synced;
    std::vector<Rejection> rejected;
};

// A sale whose outbox row failed for good in this push, with the text to record for it.
struct SaleFailedForGood {
    SyncOutboxItem item;
    std::string reason;
};

struct SalePushSettlementResult {
    // Rows now completed, each with the client reference the answer used.
    std::vector<std::pair<std::string, SyncOutboxItem>> completed;
    // However the row got there, the caller marks the local sale failed and logs the failure, so that
    // no sale ends failed without the user seeing it.
    std::vector<SaleFailedForGood> failedForGood;
};

// Records the outcome of one push on every row its claim leased, so that no claimed row is left
// "processing" until the next start: a lease without an outcome would hold the sale back for the
// whole session.
class SalePushSettlement {
public:
    static constexpr char kServerTemporary[] = "SERVER_TEMPORARY";

    SalePushSettlement(OutboxRepository& outbox, const Clock& clock = SystemClock::shared(),
                       const SyncRetryPolicy& policy = SyncRetryPolicy::standard());

    // The client reference the service answers a claimed row by.
    static std::string clientReferenceOf(const SyncOutboxItem& item);

    // Synced rows complete; rejections with validation errors fail at once; other rejections retry
    // after the policy's delay. Rows the answer does not mention retry at once. The answer was read:
    // every row leaves its batch.
    QCoro::Task<SalePushSettlementResult> settleAnswer(std::vector<SyncOutboxItem> claimed,
                                                       SalePushAnswer answer);
    // The whole request failed, so whether the service holds the sales is unknown: every row
    // retries at one time, the longer of the policy's delay (for the least tried row) and the
    // service's Retry-After, and the rows stay one batch, to be sent again as the same command.
    QCoro::Task<SalePushSettlementResult> settleRequestFailure(
        std::vector<SyncOutboxItem> claimed, std::string errorCode, std::string message,
        std::optional<std::chrono::milliseconds> retryAfter);
    // The rows were claimed but never sent (no session to send them with): they retry at once.
    QCoro::Task<SalePushSettlementResult> settleNotSent(std::vector<SyncOutboxItem> claimed,
                                                        std::string message);

private:
    struct Outcome {
        OutboxRepository::PushOutcome row;
        std::string clientReference;  // completed rows: the reference the answer used
    };
    DateTime after(std::chrono::milliseconds wait) const;
    std::vector<Outcome> answerOutcomes(const std::vector<SyncOutboxItem>& claimed,
                                        const SalePushAnswer& answer) const;
    std::vector<Outcome> requestFailureOutcomes(const std::vector<SyncOutboxItem>& claimed,
                                                const std::string& errorCode, const std::string& message,
                                                std::optional<std::chrono::milliseconds> retryAfter) const;
    std::vector<Outcome> notSentOutcomes(const std::vector<SyncOutboxItem>& claimed,
                                         const std::string& message) const;
    // Every outcome in one unit (OutboxRepository::settlePush), then what the caller must know.
    QCoro::Task<SalePushSettlementResult> record(const std::vector<SyncOutboxItem>& claimed,
                                                 std::vector<Outcome> outcomes);

    OutboxRepository& outbox_;
    const Clock& clock_;
    const SyncRetryPolicy& policy_;
};

}  // namespace nelvo
