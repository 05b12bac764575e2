/*
 * Remembers when the catalogue was last fetched whole and decides whether that fetch still counts,
 * so a full download can be skipped. The mark is one row keyed by kResource alone: its time is in
 * a column, its store and sign-in in JSON metadata. Recording another store therefore replaces it.
 * catalogueIsCurrent ties the parts together: it looks for a running download, reads the mark and
 * then compares it with the question.
 */
#include "features/products/data/catalogue_refresh_mark.h"

#include "core/async/keyed_shared_runs.h"

#include "core/json/json_text.h"
#include "database/core/app_database.h"
#include "database/tables/sync_cursor_entries.h"

#include <algorithm>
#include <cstdint>

namespace nelvo {

namespace {

// A missing or non-string member gives empty text instead of an exception, which lets
// lastFullRefresh treat a damaged row as no mark.
std::string textMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// One register for the whole process, made on first use, so callers holding different objects
// still see each other's downloads.
KeyedSharedRuns& downloads() {
    static KeyedSharedRuns runs;
    return runs;
}

// The address serves as an identity and is never followed. Owner 4096 with store "s1" gives
// "4096/s1"; digits alone precede the first slash, so a slash in a store id causes no clash.
std::string downloadKey(const void* owner, const std::string& storeId) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(owner)) + "/" + storeId;
}

// These member names must stay the ones lastFullRefresh reads, or recorded marks stop being
// recognised.
std::string markMetadata(const CatalogueFullRefreshMark& mark) {
    Json metadata = Json::object();
    metadata["store_id"] = mark.storeId;
    metadata["session_key"] = mark.sessionKey;
    return metadata.dump();
}

}  // namespace

CatalogueRefreshMarks::CatalogueRefreshMarks(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

QCoro::Task<std::optional<CatalogueFullRefreshMark>> CatalogueRefreshMarks::lastFullRefresh() {
    // This copy keeps the database alive while the coroutine is suspended, even if the marks
    // object is destroyed meanwhile.
    const std::shared_ptr<AppDatabase> database = database_;
    auto reading = database->read([&](SqlConnection& connection) -> std::optional<CatalogueFullRefreshMark> {
        const std::optional<db::SyncCursorEntry> row =
            database->syncCursorEntries().findByKey(connection, kResource);
        if (!row || !row->lastSyncedAt) {
            return std::nullopt;
        }
        const std::optional<Json> metadata = tryParseJson(row->metadataJson);
        if (!metadata || !metadata->is_object()) {
            return std::nullopt;
        }
        CatalogueFullRefreshMark mark{.startedAt = *row->lastSyncedAt,
                                      .storeId = textMember(*metadata, "store_id"),
                                      .sessionKey = textMember(*metadata, "session_key")};
        if (mark.storeId.empty()) {
            return std::nullopt;
        }
        return mark;
    });
    co_return co_await std::move(reading);
}

QCoro::Task<void> CatalogueRefreshMarks::recordFullRefresh(CatalogueFullRefreshMark mark) {
    const std::shared_ptr<AppDatabase> database = database_;
    const std::string metadata = markMetadata(mark);
    auto writing = database->serializedWrite([&](SqlConnection& connection) {
        database->syncCursorEntries().upsert(
            connection, db::SyncCursorEntriesCompanion{.resource = std::string(kResource),
                                                       .lastSyncedAt = mark.startedAt.toUtc(),
                                                       .metadataJson = metadata});
    });
    co_await std::move(writing);
}

bool storedCatalogueIsCurrent(const std::optional<CatalogueFullRefreshMark>& mark, const std::string& storeId,
                              const std::string& sessionKey, const DateTime& now,
                              std::chrono::minutes interval) {
    if (!mark || mark->storeId != storeId || mark->sessionKey != sessionKey) {
        return false;
    }
    // With a 30-minute interval the window is 1,800,000,000 microseconds: a mark one microsecond
    // younger is current, one exactly that old is not.
    const std::int64_t age = now.microsecondsSinceEpoch() - mark->startedAt.microsecondsSinceEpoch();
    const std::int64_t window = std::chrono::duration_cast<std::chrono::microseconds>(interval).count();
    return age >= 0 && age < window;
}

// User "u1" in session "s9" gives "u1/s9", without a current session "u1/", and no sign-in at all
// gives empty text.
std::string catalogueSessionKey(const std::optional<AppSession>& session) {
    if (!session) {
        return {};
    }
    return session->user.id + "/" + (session->currentSession ? session->currentSession->id : std::string());
}

QCoro::Task<void> joinCatalogueDownload(const void* owner, std::string storeId,
                                        std::function<QCoro::Task<void>()> start) {
    QCoro::Task<void> joining = downloads().join(downloadKey(owner, storeId), std::move(start));
    co_await std::move(joining);
}

bool catalogueDownloadRunning(const void* owner, const std::string& storeId) {
    return downloads().running(downloadKey(owner, storeId));
}

QCoro::Task<bool> catalogueIsCurrent(CatalogueFreshnessQuestion question) {
    if (!question.database || catalogueDownloadRunning(question.owner, question.storeId)) {
        co_return false;
    }
    CatalogueRefreshMarks marks(question.database);
    QCoro::Task<std::optional<CatalogueFullRefreshMark>> reading = marks.lastFullRefresh();
    const std::optional<CatalogueFullRefreshMark> mark = co_await std::move(reading);
    // The floor keeps a zero or negative interval from making the window empty, which would call
    // for a full download every time.
    co_return storedCatalogueIsCurrent(mark, question.storeId, catalogueSessionKey(question.session),
                                       question.now, std::max(std::chrono::minutes(1), question.interval));
}

}  // namespace nelvo
