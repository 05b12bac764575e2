/*
 * Joins three sources of state: the stored session, the one cached snapshot row and the service.
 * The session's tenant code runs through every path: it picks whether the cached row may be read,
 * goes out with each request and labels the row written back. A refresh reads the cache first,
 * because the fetch is laid over it and it is also the fallback. A save waits for its section's
 * turn, then sends, merges into the cache and refreshes, in that order.
 */
#include "features/intelligence/data/intelligence_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"
#include "features/auth/auth.h"

namespace nelvo {
namespace {

// A session with an empty token counts as no session.
bool usable(const std::optional<AppSession>& session) {
    return session && !session->token.empty();
}

// A session without a tenant gives "", the same value a reader of the cache uses for no tenant.
std::string tenantOf(const AppSession& session) {
    return session.tenant ? session.tenant->code : std::string();
}

ApiCall callOf(const AppSession& session) {
    return {QString::fromStdString(session.token), QString::fromStdString(tenantOf(session))};
}

// The code lives in the closure, not in the task it returns, so the function object has to outlive
// a task that is still running.
CurrentTenantCode fixedTenant(std::string code) {
    return [code = std::move(code)]() -> QCoro::Task<std::string> { co_return code; };
}

[[noreturn]] void throwNoSession() {
    NelvoApiException::Details details;
    details.message = "No authenticated session is available.";
    throw NelvoApiException(std::move(details));
}

}  // namespace

IntelligenceRepository::IntelligenceRepository(std::shared_ptr<IntelligenceLocalDataSource> local,
                                               std::shared_ptr<IntelligenceRemoteDataSource> remote,
                                               std::shared_ptr<AuthLocalDataSource> auth)
    : local_(std::move(local)), remote_(std::move(remote)), auth_(std::move(auth)) {}

QCoro::Task<TenantIntelligenceState> IntelligenceRepository::snapshot() {
    QCoro::Task<std::optional<AppSession>> reading = auth_->readSession();
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!usable(session)) {
        co_return TenantIntelligenceState{};
    }
    QCoro::Task<TenantIntelligenceState> cached = local_->readSnapshot(fixedTenant(tenantOf(*session)));
    co_return co_await std::move(cached);
}

// The cache is read outside the try, so a failure to read it fails the refresh; only the fetch and
// the write can fall back to the cached copy.
QCoro::Task<TenantIntelligenceState> IntelligenceRepository::refresh(std::optional<AppSession> session) {
    if (!session) {
        QCoro::Task<std::optional<AppSession>> reading = auth_->readSession();
        session = co_await std::move(reading);
    }
    if (!usable(session)) {
        co_return TenantIntelligenceState{};
    }
    const std::string tenant = tenantOf(*session);
    QCoro::Task<TenantIntelligenceState> readingCache = local_->readSnapshot(fixedTenant(tenant));
    const TenantIntelligenceState cached = co_await std::move(readingCache);
    try {
        // `cached` is copied into the fetch, which leaves it whole for the fallback below.
        QCoro::Task<TenantIntelligenceState> fetching = remote_->fetchSnapshot(callOf(*session), cached);
        TenantIntelligenceState fetched = co_await std::move(fetching);
        // The label has to be set before the write. On a tenant's first refresh the fetch starts
        // from an empty snapshot, whose tenant code is "", and a row stored like that would read
        // as another tenant's.
        fetched.tenantCode = tenant;
        QCoro::Task<void> writing = local_->writeSnapshot(fetched);
        co_await std::move(writing);
        co_return fetched;
    } catch (...) {
        // Empty is judged by isEmpty(), so a cache holding nothing but dashboard totals still lets
        // the error through.
        if (cached.isEmpty()) {
            throw;
        }
    }
    co_return cached;
}

QCoro::Task<TenantIntelligenceState> IntelligenceRepository::saveSettingsSection(std::string section,
                                                                                 Json values) {
    // The session is read before queueing, so a save that waits is later sent with the session
    // found here.
    QCoro::Task<std::optional<AppSession>> reading = auth_->readSession();
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!usable(session)) {
        throwNoSession();
    }
    // This copy keeps the queues alive until the locals below it, PassOn included, are destroyed.
    const std::shared_ptr<SectionTurns> turns = turns_;
    // A map reference stays valid while other sections are added, and no entry is ever erased. The
    // first save of a section creates its idle queue here.
    SectionTurns::Queue& queue = turns->queues[section];
    // Awaiting a Turn takes an idle queue without suspending, or parks the coroutine until PassOn
    // resumes it. The flag has no lock, so saves must share one thread.
    struct Turn {
        SectionTurns::Queue& queue;
        bool await_ready() {
            if (!queue.busy) {
                queue.busy = true;
                return true;
            }
            return false;
        }
        void await_suspend(std::coroutine_handle<> handle) { queue.waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    co_await Turn{queue};
    // The next save of this section starts once this one has ended, whatever its outcome; the
    // queue stays busy while it is handed on.
    struct PassOn {
        SectionTurns::Queue& queue;
        ~PassOn() {
            if (queue.waiting.empty()) {
                queue.busy = false;
                return;
            }
            // The handle is popped before it is resumed, since the next save runs inside this call
            // until it first suspends and may even finish and pop its own successor. With A
            // running and B and C parked, A's end resumes B with `busy` still true, so a new D
            // lines up behind C.
            const std::coroutine_handle<> next = queue.waiting.front();
            queue.waiting.pop_front();
            next.resume();
        }
    };
    PassOn passOn{queue};
    QCoro::Task<TenantIntelligenceState> saving = saveInTurn(*session, std::move(section), std::move(values));
    co_return co_await std::move(saving);
}

QCoro::Task<TenantIntelligenceState> IntelligenceRepository::saveInTurn(AppSession session,
                                                                        std::string section, Json values) {
    // Section and values are copied here because the merge still needs them; a failed send throws
    // before the cache is touched.
    QCoro::Task<void> sending = remote_->saveSettingsSection(callOf(session), section, values);
    co_await std::move(sending);
    QCoro::Task<TenantIntelligenceState> merging =
        local_->mergeSettingsSection(tenantOf(session), std::move(section), std::move(values));
    const TenantIntelligenceState merged = co_await std::move(merging);
    try {
        // Passing the session on keeps the refresh on the tenant just saved. It reads the merged
        // row as its cache, so a failed fetch normally returns that row, and the catch is reached
        // only when the row is empty or cannot be read. The await must stay inside the try for
        // that.
        QCoro::Task<TenantIntelligenceState> refreshing = refresh(session);
        co_return co_await std::move(refreshing);
    } catch (...) {
        // The section is saved; the refresh after it failed, so the merged copy stands until the next.
        static const NelvoLogger logger("IntelligenceRepository");
        logger.warning("intelligence.refresh_after_save_failed", nullptr,
                       errorText(std::current_exception()));
        co_return merged;
    }
}

}  // namespace nelvo
