#pragma once

#include "database/schema/table.h"

#include <string>
#include <utility>
#include <vector>

namespace nelvo::db {

// A table one of whose text columns holds a single value on every row: every write stores it,
// whatever the row or companion carries. `Fix` sets that column on a row or a companion.
template <TableRow R, class Fix>
class FixedTextColumnTable : public Table<R> {
    using Base = Table<R>;

public:
    using typename Base::Companion;
    using typename Base::Row;

    void insert(SqlConnection& connection, Companion companion) const {
        Fix{}(companion);
        Base::insert(connection, companion);
    }
    void insert(SqlConnection& connection, Row row) const {
        Fix{}(row);
        Base::insert(connection, row);
    }
    void insertAll(SqlConnection& connection, std::vector<Companion> companions) const {
        for (Companion& companion : companions) {
            Fix{}(companion);
        }
        Base::insertAll(connection, companions);
    }
    void insertAll(SqlConnection& connection, std::vector<Row> rows) const {
        for (Row& row : rows) {
            Fix{}(row);
        }
        Base::insertAll(connection, rows);
    }
    void upsert(SqlConnection& connection, Companion companion) const {
        Fix{}(companion);
        Base::upsert(connection, companion);
    }
    void upsert(SqlConnection& connection, Row row) const {
        Fix{}(row);
        Base::upsert(connection, row);
    }
    void upsertAll(SqlConnection& connection, std::vector<Companion> companions) const {
        for (Companion& companion : companions) {
            Fix{}(companion);
        }
        Base::upsertAll(connection, companions);
    }
    std::int64_t update(SqlConnection& connection, Companion companion, const Condition& where) const {
        Fix{}(companion);
        return Base::update(connection, companion, where);
    }
};

inline constexpr char kSyncedStatus[] = "synced";
inline constexpr char kDraftStatus[] = "draft";

// The snapshot tables that carry sync_status hold only what the service returned.
struct SyncedStatusColumn {
    template <class S>
    void operator()(S& value) const {
        value.syncStatus = std::string(kSyncedStatus);
    }
};

// A draft has no other state than "draft".
struct DraftStatusColumn {
    template <class S>
    void operator()(S& value) const {
        value.status = std::string(kDraftStatus);
    }
};

}  // namespace nelvo::db
