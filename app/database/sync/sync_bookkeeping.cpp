/*
 * Answers questions about sync state from five tables (outbox, document commands, failure log,
 * session history and cursors) and records how passes went. Queries go through `database_->read`
 * and changes through `serializedWrite`, with the typed tables in `tables_` building the
 * statements. The end of a successful pass is stored as an ordinary cursor row under
 * `kPosCoreResource`, so success and per-resource pull positions share one table and one pair of
 * methods. Recording a success leaves the failure log alone; `clearSyncFailures` is a separate
 * call.
 */
#include "database/sync/sync_bookkeeping.h"

#include "core/json/json_text.h"

#include <array>
#include <string_view>

namespace nelvo {

namespace {

using db::SyncCursorEntry;
using db::SyncFailureEntry;
using db::SyncOutboxEntry;
using db::SyncSessionEntry;

// The rows the failed operations page lists, so that the count and the page agree.
constexpr std::array<std::string_view, 3> kOutboxFailedStatuses = {"failed", "blocked", "conflict"};
using db::kOutboxPendingStatuses;

using db::DocumentCommandOutboxEntry;
using db::kDocumentCommandFailedStatuses;
using db::kDocumentCommandPendingStatuses;

}  // namespace

// Keeps a reference to `clock`, so the clock must outlive this object.
SyncBookkeeping::SyncBookkeeping(std::shared_ptr<AppDatabase> database, const Clock& clock)
    : database_(std::move(database)), clock_(clock) {}

// Adds two counts taken in one read: 3 pending outbox rows and 2 pending commands give 5. The
// commands of `pendingDocumentCommandCount` are already in this sum, so adding the two results
// would count them twice.
QCoro::Task<std::int64_t> SyncBookkeeping::pendingSyncCount() {
    auto work = database_->read([this](SqlConnection& c) {
        return tables_.syncOutboxEntries().count(c,
                                                 db::isIn(&SyncOutboxEntry::status, kOutboxPendingStatuses)) +
               tables_.documentCommandOutboxEntries().count(
                   c, db::isIn(&DocumentCommandOutboxEntry::status, kDocumentCommandPendingStatuses));
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::int64_t> SyncBookkeeping::pendingDocumentCommandCount() {
    auto work = database_->read([this](SqlConnection& c) {
        return tables_.documentCommandOutboxEntries().count(
            c, db::isIn(&DocumentCommandOutboxEntry::status, kDocumentCommandPendingStatuses));
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::int64_t> SyncBookkeeping::failedSyncCount() {
    auto work = database_->read([this](SqlConnection& c) {
        // A failed pass (offline, say) is in the failure log and the history, but it is no failed
        // operation: counting it would announce failed work the failed operations page cannot show.
        return tables_.syncOutboxEntries().count(c,
                                                 db::isIn(&SyncOutboxEntry::status, kOutboxFailedStatuses)) +
               tables_.documentCommandOutboxEntries().count(
                   c, db::isIn(&DocumentCommandOutboxEntry::status, kDocumentCommandFailedStatuses));
    });
    co_return co_await std::move(work);
}

// Reads the row that `markSyncSuccess` writes; gives nothing until a first success is recorded.
QCoro::Task<std::optional<DateTime>> SyncBookkeeping::lastSuccessfulSyncAt() {
    auto work = resourceCursor(kPosCoreResource);
    co_return co_await std::move(work);
}

// Takes the newest row of the failure log. A later success does not change the answer; it becomes
// empty once `clearSyncFailures` has run.
QCoro::Task<std::optional<DateTime>> SyncBookkeeping::lastFailedSyncAt() {
    auto work = database_->read([this](SqlConnection& c) -> std::optional<DateTime> {
        auto rows = tables_.syncFailureEntries().select(c, {}, {db::desc(&SyncFailureEntry::failedAt)}, 1);
        return rows.empty() ? std::nullopt : std::optional(rows.front().failedAt);
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<std::string>> SyncBookkeeping::lastSyncFailureReason() {
    auto work = database_->read([this](SqlConnection& c) -> std::optional<std::string> {
        auto rows = tables_.syncFailureEntries().select(c, {}, {db::desc(&SyncFailureEntry::failedAt)}, 1);
        return rows.empty() ? std::nullopt : std::optional(rows.front().reason);
    });
    co_return co_await std::move(work);
}

// Looks at the outbox alone: with pending document commands but no pending outbox row it gives
// nothing, although `pendingSyncCount` is above zero.
QCoro::Task<std::optional<DateTime>> SyncBookkeeping::oldestPendingOutboxCreatedAt() {
    auto work = database_->read([this](SqlConnection& c) -> std::optional<DateTime> {
        auto rows =
            tables_.syncOutboxEntries().select(c, db::isIn(&SyncOutboxEntry::status, kOutboxPendingStatuses),
                                               {db::asc(&SyncOutboxEntry::createdAt)}, 1);
        return rows.empty() ? std::nullopt : std::optional(rows.front().createdAt);
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::vector<db::SyncSessionEntry>> SyncBookkeeping::recentSyncSessions() {
    auto work = database_->read([this](SqlConnection& c) {
        return tables_.syncSessionEntries().select(c, {}, {db::desc(&SyncSessionEntry::startedAt)},
                                                   kSessionsListed);
    });
    co_return co_await std::move(work);
}

// A missing row and a row stored without a time both give nothing, so a caller cannot tell them
// apart. `resource` is taken by value: the coroutine keeps its own copy, which the lambda's
// reference relies on until the read is done.
QCoro::Task<std::optional<DateTime>> SyncBookkeeping::resourceCursor(std::string resource) {
    auto work = database_->read([&, this](SqlConnection& c) -> std::optional<DateTime> {
        std::optional<SyncCursorEntry> row = tables_.syncCursorEntries().findByKey(c, resource);
        return row ? row->lastSyncedAt : std::nullopt;
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<std::string>> SyncBookkeeping::resourceCursorId(std::string resource) {
    auto work = database_->read([&, this](SqlConnection& c) -> std::optional<std::string> {
        std::optional<SyncCursorEntry> row = tables_.syncCursorEntries().findByKey(c, resource);
        // A missing row is read as "{}", so it takes the same path as a row stored without a last
        // id.
        const std::optional<Json> metadata = tryParseJson(row ? row->metadataJson : "{}");
        if (!metadata || !metadata->is_object()) {
            return std::nullopt;
        }
        const auto lastId = metadata->find("last_id");
        // The type is checked before `get_ref`, which throws on a value that is not a string. An
        // id stored as "" counts as none.
        if (lastId == metadata->end() || !lastId->is_string() ||
            lastId->get_ref<const std::string&>().empty()) {
            return std::nullopt;
        }
        return lastId->get<std::string>();
    });
    co_return co_await std::move(work);
}

// The parameters live in the coroutine's frame, which stays until the awaited write ends, so the
// job may use them by reference.
QCoro::Task<void> SyncBookkeeping::markSyncFailure(std::string id, std::string reason,
                                                   std::string payloadJson) {
    auto work = database_->serializedWrite([&, this](SqlConnection& c) {
        tables_.syncFailureEntries().insert(c, db::SyncFailureEntriesCompanion{
                                                   .id = id,
                                                   .resource = std::string(kPosCoreResource),
                                                   .reason = reason,
                                                   .payloadJson = payloadJson,
                                                   .failedAt = DateTime::now(clock_),
                                               });
    });
    co_await std::move(work);
}

// Passes no last id, so the row's metadata becomes "{}".
QCoro::Task<void> SyncBookkeeping::markSyncSuccess(DateTime at) {
    auto work = setResourceCursor(kPosCoreResource, at, std::nullopt);
    co_await std::move(work);
}

// The empty condition filters nothing out, so every failure row goes, whatever its resource.
QCoro::Task<void> SyncBookkeeping::clearSyncFailures() {
    auto work = database_->serializedWrite(
        [this](SqlConnection& c) { tables_.syncFailureEntries().deleteWhere(c, {}); });
    co_await std::move(work);
}

QCoro::Task<void> SyncBookkeeping::insertSyncSession(db::SyncSessionEntriesCompanion session) {
    auto work = database_->serializedWrite(
        [&, this](SqlConnection& c) { tables_.syncSessionEntries().insert(c, session); });
    co_await std::move(work);
}

// The row is picked by `id`, not by an id inside `changes`.
QCoro::Task<void> SyncBookkeeping::updateSyncSession(std::string id,
                                                     db::SyncSessionEntriesCompanion changes) {
    auto work = database_->serializedWrite([&, this](SqlConnection& c) {
        tables_.syncSessionEntries().update(c, changes, db::SyncSessionEntriesTable::keyCondition(id));
    });
    co_await std::move(work);
}

// Selects and deletes in one write job, so no other queued write can add a session between the two
// steps. With 103 sessions the newest 100 ids are collected and the other 3 rows deleted. The
// order is that of `recentSyncSessions`, which lists 50, so pruning leaves that list whole.
QCoro::Task<void> SyncBookkeeping::pruneSyncSessionHistory() {
    auto work = database_->serializedWrite([this](SqlConnection& c) {
        std::vector<std::string> kept;
        // Table and column names are plain text here, unlike the member pointers used elsewhere,
        // so a renamed column must be changed here by hand too.
        SqlStatement newest =
            c.prepare("SELECT id FROM sync_session_entries ORDER BY started_at DESC LIMIT ?");
        newest.bind(1, kSessionsKept);
        while (newest.step()) {
            kept.push_back(newest.columnText(0));
        }
        // With no sessions there is nothing to prune, and an empty list never reaches the negated
        // `isIn` below.
        if (kept.empty()) {
            return;
        }
        tables_.syncSessionEntries().deleteWhere(c, !db::isIn(&SyncSessionEntry::id, kept));
    });
    co_await std::move(work);
}

QCoro::Task<void> SyncBookkeeping::setResourceCursor(std::string resource, std::optional<DateTime> at,
                                                     std::optional<std::string> lastId) {
    // A last id of "42" is stored as {"last_id":"42"}, the shape `resourceCursorId` reads back.
    // The text is built before the write is queued and outlives it in this frame.
    const std::string metadata = lastId ? Json{{"last_id", *lastId}}.dump() : std::string("{}");
    auto work = database_->serializedWrite([&, this](SqlConnection& c) {
        tables_.syncCursorEntries().upsert(c, db::SyncCursorEntriesCompanion{
                                                  .resource = resource,
                                                  .lastSyncedAt = at,
                                                  .metadataJson = metadata,
                                              });
    });
    co_await std::move(work);
}

}  // namespace nelvo
