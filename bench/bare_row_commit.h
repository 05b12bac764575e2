#pragma once

#include <sqlite3.h>

#include <string>

namespace nelvo::bench {

// The floor of a write the application makes: a header row rewritten and one new row inserted, of
// the sizes given, in one keyed SQLCipher WAL transaction (synchronous FULL, as the application
// runs), straight through the C interface on the calling thread, with no index but the keys.
class BareRowCommit {
public:
    explicit BareRowCommit(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA key = \"x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'\";",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "CREATE TABLE header (id TEXT PRIMARY KEY, body TEXT); "
                     "CREATE TABLE line (id TEXT PRIMARY KEY, body TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO header VALUES ('header', ?)", -1, &header_, nullptr);
        sqlite3_prepare_v2(db_, "INSERT INTO line VALUES (?, ?)", -1, &line_, nullptr);
    }
    ~BareRowCommit() {
        sqlite3_finalize(header_);
        sqlite3_finalize(line_);
        sqlite3_close(db_);
    }
    BareRowCommit(const BareRowCommit&) = delete;
    BareRowCommit& operator=(const BareRowCommit&) = delete;

    void commit(const std::string& lineId, const std::string& headerBody, const std::string& lineBody) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(header_, 1, headerBody.c_str(), int(headerBody.size()), SQLITE_STATIC);
        sqlite3_step(header_);
        sqlite3_reset(header_);
        sqlite3_bind_text(line_, 1, lineId.c_str(), int(lineId.size()), SQLITE_STATIC);
        sqlite3_bind_text(line_, 2, lineBody.c_str(), int(lineBody.size()), SQLITE_STATIC);
        sqlite3_step(line_);
        sqlite3_reset(line_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* header_ = nullptr;
    sqlite3_stmt* line_ = nullptr;
};

}  // namespace nelvo::bench
