/*
 * Moves a memo between two flags: restart() raises reading_, the slice that reaches the end of the
 * index swaps it for whole_, and catchUp() then brings the memo from its recorded generation to
 * the table's. With both flags down, as at first or after current() gives up, the next advance()
 * starts again from the top.
 */
#include "database/search/sliced_store_memo.h"

#include <algorithm>

namespace nelvo::db {

namespace {

// Beyond this many changed rows a patch costs about what a fresh read does.
constexpr std::size_t kMaxPatchedRows = 4096;

}  // namespace

SlicedStoreMemo::SlicedStoreMemo(const char* table, std::size_t sliceRows)
    : table_(table), sliceRows_(std::max<std::size_t>(sliceRows, 1)) {}

void SlicedStoreMemo::restart(const AppDatabase& database, SqlConnection& c, const std::string& storeId) {
    whole_ = false;
    reading_ = true;
    // The generation before the first slice: what the writes after it change is patched at the end.
    generation_ = database.tableGeneration(table_);
    storeId_ = storeId;
    startReading(c, storeId);
}

bool SlicedStoreMemo::catchUp(const AppDatabase& database, SqlConnection& c) {
    const AppDatabase::RowChanges changes = database.rowChangesSince(table_, generation_);
    if (changes.generation == generation_) {
        return true;
    }
    // With no rowid list, more than 4096 rowids or a mostly stale memo, nothing changes here, and
    // the caller arranges the fresh read.
    if (changes.rowids && changes.rowids->size() <= kMaxPatchedRows && !mostlyStale()) {
        patch(c, storeId_, *changes.rowids);
        // Moved only once patch() has returned: if it throws, the next call asks for the same
        // changes again.
        generation_ = changes.generation;
        return true;
    }
    return false;
}

bool SlicedStoreMemo::advance(const AppDatabase& database, SqlConnection& c, const std::string& storeId) {
    if (storeId_ != storeId || (!whole_ && !reading_)) {
        restart(database, c, storeId);
    }
    if (reading_) {
        if (!readSlice(c, storeId_, sliceRows_)) {
            return false;
        }
        reading_ = false;
        whole_ = true;
    }
    if (catchUp(database, c)) {
        return true;
    }
    restart(database, c, storeId);
    return false;
}

bool SlicedStoreMemo::current(const AppDatabase& database, SqlConnection& c, const std::string& storeId) {
    if (!whole_ || storeId_ != storeId) {
        return false;
    }
    if (catchUp(database, c)) {
        return true;
    }
    whole_ = false;
    return false;
}

}  // namespace nelvo::db
