#pragma once

#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/memory_key_store.h"

#include <QString>

#include <memory>
#include <string>

namespace nelvo::test {

inline constexpr char kTestDatabaseKey[] = "6a0e0f2b9c33d1e4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234";

// The application's database, with every table the application registers, in `folder`. Databases
// made for the same folder share one encryption, as the application's gate and database do.
class TestDatabaseFile {
public:
    explicit TestDatabaseFile(const QString& folder)
        : folder_(folder),
          encryption_(std::make_shared<LocalDatabaseEncryption>(
              "nelvo_pos_db", std::make_shared<MemoryKeyStore>(std::string(kTestDatabaseKey)),
              [folder] { return folder; })) {}

    std::shared_ptr<AppDatabase> open() const {
        AppDatabaseOptions options;
        options.encryption = encryption_;
        return std::make_shared<AppDatabase>(std::move(options));
    }
    QString path() const { return folder_ + "/nelvo_pos_db.sqlite"; }
    // A connection of its own to the same file, beside the database thread's.
    SqlConnection connect() const {
        SqlConnection connection(path());
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, kTestDatabaseKey);
        connection.exec("PRAGMA busy_timeout = 30000");
        return connection;
    }

private:
    QString folder_;
    std::shared_ptr<LocalDatabaseEncryption> encryption_;
};

}  // namespace nelvo::test
