/*
 * Turns the end of one sale push into outbox row outcomes and stores them together. There are
 * three endings, each with its own settle task: an answer was read, the whole request failed, or
 * nothing was sent. Each task first builds its outcomes without suspending, then passes them to
 * the shared record step, which awaits the repository and reports the rows that completed or
 * failed for good. The endings differ in when rows come due again and in whether they leave their
 * batch or stay in it.
 */
#include "features/sync/data/sale_push_settlement.h"

#include <algorithm>
#include <map>

namespace nelvo {

namespace {

constexpr char kNotAnswered[] = "The service did not answer for this sale.";

using Kind = OutboxRepository::PushOutcome::Kind;

// Rows leave their batch unless the caller asks for kept; of the callers here, just the request
// failure path does.
OutboxRepository::PushOutcome retryOutcome(
    const SyncOutboxItem& item, DateTime next, std::string code, std::string message,
    OutboxRepository::BatchAfterRetry batch = OutboxRepository::BatchAfterRetry::released) {
    return {.id = item.id,
            .kind = Kind::retry,
            .nextAttemptAt = next,
            .errorCode = std::move(code),
            .errorMessage = std::move(message),
            .batch = batch};
}

}  // namespace

// Only references are kept, so the outbox, clock and policy must outlive this object.
SalePushSettlement::SalePushSettlement(OutboxRepository& outbox, const Clock& clock,
                                       const SyncRetryPolicy& policy)
    : outbox_(outbox), clock_(clock), policy_(policy) {}

std::string SalePushSettlement::clientReferenceOf(const SyncOutboxItem& item) {
    // A missing, non-string or empty client_reference falls back to the aggregate id. The order of
    // the tests matters: the iterator may not be read at end(), and get_ref needs a string.
    const auto reference = item.payload.find("client_reference");
    if (reference != item.payload.end() && reference->is_string() &&
        !reference->get_ref<const std::string&>().empty()) {
        return reference->get<std::string>();
    }
    return item.aggregateId;
}

DateTime SalePushSettlement::after(std::chrono::milliseconds wait) const {
    // The clock takes microseconds, so a wait of 1500 ms is added as 1500000. A zero wait gives
    // the present moment, which makes the row due at once.
    return DateTime::now(clock_).addMicroseconds(std::chrono::microseconds(wait).count());
}

// The claimed rows come by reference and are read again after the suspension. That works because
// each settle task holds them by value in its own frame and awaits this one to its end.
QCoro::Task<SalePushSettlementResult> SalePushSettlement::record(const std::vector<SyncOutboxItem>& claimed,
                                                                 std::vector<Outcome> outcomes) {
    std::map<std::string, const SyncOutboxItem*> byId;
    for (const SyncOutboxItem& item : claimed) {
        byId.emplace(item.id, &item);
    }
    std::vector<OutboxRepository::PushOutcome> rows;
    rows.reserve(outcomes.size());
    for (const Outcome& outcome : outcomes) {
        // The rows are copied, not moved, because the loop after the await still reads the id,
        // kind and message of each outcome.
        rows.push_back(outcome.row);
    }
    auto work = outbox_.settlePush(std::move(rows));
    // The flags are matched to the outcomes by position, so neither list may be reordered or
    // filtered between the call and the loop below.
    const std::vector<bool> failed = co_await std::move(work);
    SalePushSettlementResult result;
    for (std::size_t i = 0; i < outcomes.size() && i < failed.size(); ++i) {
        // The outcomes were built from these same claimed rows, so the id is found; at() would
        // throw for a foreign one.
        const SyncOutboxItem& item = *byId.at(outcomes[i].row.id);
        if (outcomes[i].row.kind == OutboxRepository::PushOutcome::Kind::completed) {
            result.completed.emplace_back(outcomes[i].clientReference, item);
        } else if (failed[i]) {
            result.failedForGood.push_back({item, outcomes[i].row.errorMessage.value_or(std::string())});
        }
    }
    co_return result;
}

std::vector<SalePushSettlement::Outcome> SalePushSettlement::answerOutcomes(
    const std::vector<SyncOutboxItem>& claimed, const SalePushAnswer& answer) const {
    // The map holds the rows still waiting for a verdict. With A, B and C claimed, synced A and
    // rejected B, both are erased in turn and C is left for the last loop.
    std::map<std::string, const SyncOutboxItem*> byReference;
    for (const SyncOutboxItem& item : claimed) {
        byReference.emplace(clientReferenceOf(item), &item);
    }
    std::vector<Outcome> outcomes;
    outcomes.reserve(claimed.size());
    for (const std::string& reference : answer.synced) {
        const auto found = byReference.find(reference);
        // A reference that matches no waiting row is skipped, be it unknown or already settled.
        if (found == byReference.end()) {
            continue;
        }
        outcomes.push_back({{.id = found->second->id, .kind = Kind::completed}, reference});
        // Erasing makes the first verdict stand: a reference listed twice, or both as synced and
        // rejected, yields one outcome, and synced wins because it is read first.
        byReference.erase(found);
    }
    for (const SalePushAnswer::Rejection& rejection : answer.rejected) {
        const auto found = byReference.find(rejection.clientReference);
        if (found == byReference.end()) {
            continue;
        }
        const SyncOutboxItem& item = *found->second;
        if (rejection.hasValidationErrors) {
            outcomes.push_back(
                {{.id = item.id, .kind = Kind::failedForGood, .errorMessage = rejection.error}, {}});
        } else {
            // The attempt just made is not yet in attemptCount, so a row with a count of 2 asks
            // for the delay of attempt 3.
            outcomes.push_back({retryOutcome(item, after(policy_.delayForAttempt(item.attemptCount + 1)),
                                             kServerTemporary, rejection.error),
                                {}});
        }
        byReference.erase(found);
    }
    for (const auto& [reference, item] : byReference) {
        outcomes.push_back(
            {retryOutcome(*item, after(std::chrono::milliseconds(0)), kServerTemporary, kNotAnswered), {}});
    }
    return outcomes;
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleAnswer(std::vector<SyncOutboxItem> claimed,
                                                                       SalePushAnswer answer) {
    std::vector<Outcome> outcomes = answerOutcomes(claimed, answer);
    auto recording = record(claimed, std::move(outcomes));
    co_return co_await std::move(recording);
}

std::vector<SalePushSettlement::Outcome> SalePushSettlement::requestFailureOutcomes(
    const std::vector<SyncOutboxItem>& claimed, const std::string& errorCode, const std::string& message,
    std::optional<std::chrono::milliseconds> retryAfter) const {
    // The service may have stored the push before its answer was lost. The rows come due together
    // and stay one batch, so they go again as the same command instead of in pieces under new ids
    // that such a service would take a second time. One wait for all: the one its least tried row
    // would get, so a fresh sale never waits for an old one that rides along.
    std::int64_t attempts = claimed.empty() ? 0 : claimed.front().attemptCount;
    // With counts 4, 0 and 2 the least is 0, so the policy is asked about attempt 1. An empty
    // claim also starts from 0 and gives no outcomes.
    for (const SyncOutboxItem& item : claimed) {
        attempts = std::min(attempts, item.attemptCount);
    }
    // Computed once before the loop, so the rows share the very same instant; a clock read per row
    // would spread them.
    const DateTime next = after(policy_.delayAfterRequestFailure(attempts + 1, retryAfter));
    std::vector<Outcome> outcomes;
    outcomes.reserve(claimed.size());
    for (const SyncOutboxItem& item : claimed) {
        outcomes.push_back(
            {retryOutcome(item, next, errorCode, message, OutboxRepository::BatchAfterRetry::kept), {}});
    }
    return outcomes;
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleRequestFailure(
    std::vector<SyncOutboxItem> claimed, std::string errorCode, std::string message,
    std::optional<std::chrono::milliseconds> retryAfter) {
    std::vector<Outcome> outcomes = requestFailureOutcomes(claimed, errorCode, message, retryAfter);
    auto recording = record(claimed, std::move(outcomes));
    co_return co_await std::move(recording);
}

std::vector<SalePushSettlement::Outcome> SalePushSettlement::notSentOutcomes(
    const std::vector<SyncOutboxItem>& claimed, const std::string& message) const {
    // No attempt count goes into this wait, as nothing reached the service. For the same reason
    // the rows may leave their batch: there is no earlier command to repeat.
    const DateTime next = after(std::chrono::milliseconds(0));
    std::vector<Outcome> outcomes;
    outcomes.reserve(claimed.size());
    for (const SyncOutboxItem& item : claimed) {
        outcomes.push_back({retryOutcome(item, next, kServerTemporary, message), {}});
    }
    return outcomes;
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleNotSent(std::vector<SyncOutboxItem> claimed,
                                                                        std::string message) {
    std::vector<Outcome> outcomes = notSentOutcomes(claimed, message);
    auto recording = record(claimed, std::move(outcomes));
    co_return co_await std::move(recording);
}

}  // namespace nelvo
