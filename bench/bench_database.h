#pragma once

#include "database/core/local_database_key_store.h"

#include <sqlite3.h>

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace nelvo::bench {

class FixedKeyStore final : public LocalDatabaseKeyStore {
public:
    std::optional<std::string> readKey() override {
        return std::string("2dd29ca851e7b56e4697b0e1f08507293d761a05ce4d1b628663f411a8086d99");
    }
    void writeKey(const std::string&) override {}
};

// FixedKeyStore's key as SQLCipher's raw key literal, for bare connections to the same files.
inline constexpr char kRawKey[] = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// Waits until no checkpoint runs on the database at `path` (another connection copying the log
// back into the file makes SQLite report a passive checkpoint busy), copying what is left.
inline void waitForLogCopy(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toStdString().c_str(), &db);
    sqlite3_exec(db, (std::string("PRAGMA key = \"") + kRawKey + "\";").c_str(), nullptr, nullptr, nullptr);
    // The log is opened with the first read; before it a checkpoint has nothing to wait for.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    while (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
           SQLITE_BUSY) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    sqlite3_close(db);
}

}  // namespace nelvo::bench
