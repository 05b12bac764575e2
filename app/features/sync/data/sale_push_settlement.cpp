#include "features/sync/data/sale_push_settlement.h"

#include <algorithm>
#include <map>

namespace nelvo {

namespace {

constexpr char kNotAnswered[] = "The service did not answer for this sale.";

}  // namespace

SalePushSettlement::SalePushSettlement(OutboxRepository& outbox, const Clock& clock,
                                       const SyncRetryPolicy& policy)
    : outbox_(outbox), clock_(clock), policy_(policy) {}

std::string SalePushSettlement::clientReferenceOf(const SyncOutboxItem& item) {
    const auto reference = item.payload.find("client_reference");
    if (reference != item.payload.end() && reference->is_string() &&
        !reference->get_ref<const std::string&>().empty()) {
        return reference->get<std::string>();
    }
    return item.aggregateId;
}

QCoro::Task<void> SalePushSettlement::retry(SalePushSettlementResult& result, const SyncOutboxItem& item,
                                            std::chrono::milliseconds wait, std::string code,
                                            std::string message) {
    const DateTime next = DateTime::now(clock_).addMicroseconds(std::chrono::microseconds(wait).count());
    auto work = outbox_.markRetryOrFailed(item.id, next, code, message);
    if (co_await std::move(work)) {
        result.failedForGood.push_back({item, std::move(message)});
    }
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleAnswer(std::vector<SyncOutboxItem> claimed,
                                                                       SalePushAnswer answer) {
    std::map<std::string, const SyncOutboxItem*> byReference;
    for (const SyncOutboxItem& item : claimed) {
        byReference.emplace(clientReferenceOf(item), &item);
    }
    SalePushSettlementResult result;
    for (const std::string& reference : answer.synced) {
        const auto found = byReference.find(reference);
        if (found == byReference.end()) {
            continue;
        }
        auto work = outbox_.markCompleted(found->second->id);
        co_await std::move(work);
        result.completed.emplace_back(reference, *found->second);
        byReference.erase(found);
    }
    for (const SalePushAnswer::Rejection& rejection : answer.rejected) {
        const auto found = byReference.find(rejection.clientReference);
        if (found == byReference.end()) {
            continue;
        }
        const SyncOutboxItem& item = *found->second;
        if (rejection.hasValidationErrors) {
            auto failing = outbox_.markPermanentlyFailed(item.id, rejection.error);
            co_await std::move(failing);
            result.failedForGood.push_back({item, rejection.error});
        } else {
            auto retrying = retry(result, item, policy_.delayForAttempt(item.attemptCount + 1),
                                  kServerTemporary, rejection.error);
            co_await std::move(retrying);
        }
        byReference.erase(found);
    }
    for (const auto& [reference, item] : byReference) {
        auto retryingNow = retry(result, *item, std::chrono::milliseconds(0), kServerTemporary, kNotAnswered);
        co_await std::move(retryingNow);
    }
    co_return result;
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleRequestFailure(
    std::vector<SyncOutboxItem> claimed, std::string errorCode, std::string message,
    std::optional<std::chrono::milliseconds> retryAfter) {
    SalePushSettlementResult result;
    // The service may have stored the push before its answer was lost. The rows come due together
    // and stay one batch, so they go again as the same command instead of in pieces under new ids
    // that such a service would take a second time. One wait for all: the one its least tried row
    // would get, so a fresh sale never waits for an old one that rides along.
    std::int64_t attempts = claimed.empty() ? 0 : claimed.front().attemptCount;
    for (const SyncOutboxItem& item : claimed) {
        attempts = std::min(attempts, item.attemptCount);
    }
    const std::chrono::milliseconds wait = policy_.delayAfterRequestFailure(attempts + 1, retryAfter);
    const DateTime next = DateTime::now(clock_).addMicroseconds(std::chrono::microseconds(wait).count());
    for (const SyncOutboxItem& item : claimed) {
        auto work = outbox_.markRetryOrFailed(item.id, next, errorCode, message,
                                              OutboxRepository::BatchAfterRetry::kept);
        if (co_await std::move(work)) {
            result.failedForGood.push_back({item, message});
        }
    }
    co_return result;
}

QCoro::Task<SalePushSettlementResult> SalePushSettlement::settleNotSent(std::vector<SyncOutboxItem> claimed,
                                                                        std::string message) {
    SalePushSettlementResult result;
    for (const SyncOutboxItem& item : claimed) {
        auto work = retry(result, item, std::chrono::milliseconds(0), kServerTemporary, message);
        co_await std::move(work);
    }
    co_return result;
}

}  // namespace nelvo
