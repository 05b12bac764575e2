/*
 * Turns the stored session plus a few arguments into authenticated REST calls and maps the JSON
 * answers to domain types. Each request method first awaits syncSession; without a usable session
 * it ends there and the client is never called. Otherwise the session supplies the call options
 * through apiCallFor, and all methods but the banner dismissal read the answer's "data" member
 * through dataOf. How strictly a malformed answer is treated differs by endpoint: pull throws,
 * while the live and realtime reads return nothing.
 */
#include "features/sync/data/sync_remote_data_source.h"

#include "core/json/json_api_read.h"
#include "core/network/nelvo_api_client.h"
#include "core/session/session_api_call.h"
#include "features/auth/auth.h"

namespace nelvo {

namespace {

// Whether an endpoint addresses one store; with yes, a tenant session lacking a store id counts as
// no session.
enum class NeedsStore { no, yes };

// The stored session when the sync endpoints may be called for it.
QCoro::Task<std::optional<AppSession>> syncSession(std::shared_ptr<AuthLocalDataSource> auth,
                                                   NeedsStore needsStore) {
    auto reading = auth->readSession();
    std::optional<AppSession> session = co_await std::move(reading);
    // The tenant part holds only with the scope "tenant" and a non-empty tenant code; a session
    // whose code is "" is refused like a missing one.
    const bool tenant =
        session && session->scope == "tenant" && session->tenant && !session->tenant->code.empty();
    const bool store = session && session->store && !session->store->id.empty();
    if (!tenant || (needsStore == NeedsStore::yes && !store)) {
        co_return std::nullopt;
    }
    co_return session;
}

// The answer's "data", or null when there is none.
const Json& dataOf(const Json& answer) {
    // Static because the function returns a reference, which must stay valid after the call. For
    // the same reason callers keep the answer in a named local while they use the result.
    static const Json none;
    const auto it = answer.find("data");
    return it == answer.end() ? none : *it;
}

}  // namespace

SyncRemoteDataSource::SyncRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                           std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

std::optional<std::string> SyncRemoteDataSource::syncPushCommandId(const std::vector<Json>& sales) {
    if (sales.empty()) {
        return std::nullopt;
    }
    // Only the first sale is looked at. objectOrEmpty lets an entry that is not an object count as
    // one without a reference.
    const std::optional<std::string> first =
        json_api::trimmedText(json_api::objectOrEmpty(sales.front()), "client_reference");
    if (!first) {
        return std::nullopt;
    }
    // Three sales whose first reference is "A1" give "sync-push:A1.3"; adding a fourth changes the
    // id to "sync-push:A1.4".
    return "sync-push:" + *first + "." + std::to_string(sales.size());
}

QCoro::Task<SyncPushResult> SyncRemoteDataSource::pushSalesBatch(std::vector<Json> sales) {
    // The coroutine holds its own reference to the client, and nothing after the first suspension
    // reads a member, so the request can finish even when this object is destroyed meanwhile. The
    // other request methods follow the same pattern.
    auto client = client_;
    auto reading = syncSession(auth_, NeedsStore::no);
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session) {
        co_return SyncPushResult{};
    }
    std::optional<QString> commandId;
    // The id has to be built before the body below, which moves the sales away and leaves nothing
    // to count.
    if (auto id = syncPushCommandId(sales)) {
        commandId = QString::fromStdString(*id);
    }
    Json body{{"sales", Json(std::move(sales))}};
    auto request =
        client->postJson(QStringLiteral("sync/push"), std::move(body), apiCallFor(*session), commandId);
    const Json answer = co_await std::move(request);
    // A missing "data" is passed on as JSON null, so fromApi decides what an empty answer means.
    co_return SyncPushResult::fromApi(dataOf(answer));
}

QCoro::Task<std::optional<SyncPullResult>> SyncRemoteDataSource::pull(SyncPullRequest pullRequest) {
    auto client = client_;
    auto reading = syncSession(auth_, NeedsStore::no);
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session) {
        co_return std::nullopt;
    }
    auto request = client->postJson(QStringLiteral("sync/pull"), pullRequest.toBody(), apiCallFor(*session));
    const Json answer = co_await std::move(request);
    const Json& data = dataOf(answer);
    // Missing and null data both mean there is nothing to pull. Data of another non-object kind,
    // such as a list, is a decoding failure instead, so it cannot pass for an empty pull.
    if (data.is_null()) {
        co_return std::nullopt;
    }
    if (!data.is_object()) {
        throw JsonDecodeError("data", "the pull answer is not an object");
    }
    co_return SyncPullResult::fromApi(data);
}

QCoro::Task<std::optional<LiveSyncSnapshot>> SyncRemoteDataSource::getLiveSnapshot() {
    auto client = client_;
    auto reading = syncSession(auth_, NeedsStore::yes);
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session) {
        co_return std::nullopt;
    }
    // The store can be dereferenced because NeedsStore::yes admitted only sessions with a
    // non-empty store id. The branch is optional and is left out of the query when its id is
    // empty.
    Json query{{"store_id", session->store->id}};
    if (session->branch && !session->branch->id.empty()) {
        query["branch_id"] = session->branch->id;
    }
    auto request = client->getJson(QStringLiteral("sync/live"), apiCallFor(*session), std::move(query));
    const Json answer = co_await std::move(request);
    const Json& data = dataOf(answer);
    // Covers null as well as wrong types: unlike pull, this read reports both as no snapshot.
    if (!data.is_object()) {
        co_return std::nullopt;
    }
    co_return LiveSyncSnapshot{json_api::trimmedText(data, "change_token")};
}

QCoro::Task<std::optional<RealtimeSyncConfig>> SyncRemoteDataSource::getRealtimeConfig() {
    auto client = client_;
    auto reading = syncSession(auth_, NeedsStore::yes);
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session) {
        co_return std::nullopt;
    }
    auto request = client->getJson(QStringLiteral("sync/realtime-config"), apiCallFor(*session));
    const Json answer = co_await std::move(request);
    const Json& data = dataOf(answer);
    if (!data.is_object()) {
        co_return std::nullopt;
    }
    co_return RealtimeSyncConfig::fromApi(data);
}

QCoro::Task<void> SyncRemoteDataSource::dismissBanner(std::int64_t pendingJobs, std::int64_t failedJobs,
                                                      std::string messageHash) {
    auto client = client_;
    // Copied as well as the client because the device id is read from it after the first
    // suspension, when this object may be gone.
    auto auth = auth_;
    auto reading = syncSession(auth, NeedsStore::no);
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session) {
        co_return;
    }
    // Read only once a session is known, so a refused call does not create a device id.
    auto readingDevice = auth->readOrCreateDeviceId();
    const std::string deviceId = co_await std::move(readingDevice);
    Json body{{"message_hash", std::move(messageHash)},
              {"pending_jobs", pendingJobs},
              {"failed_jobs", failedJobs},
              {"dismiss_reason", nullptr},
              {"device_id", deviceId}};
    auto request =
        client->postJson(QStringLiteral("sync/banner/dismiss"), std::move(body), apiCallFor(*session));
    co_await std::move(request);
}

}  // namespace nelvo
