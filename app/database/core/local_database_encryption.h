#pragma once

#include "core/time/clock.h"
#include "database/core/local_database_file_state.h"
#include "database/core/local_database_key_store.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class SqlConnection;
struct DatabaseFiles;

// Keeps the database file encrypted under a random key held only in the key store: creates the
// key, converts a plaintext file (verified before the swap), repairs a conversion that a crash
// interrupted, refuses a file whose key is gone, and moves such a file aside on request.
//
// All file and SQLite work runs on the database thread. The preparation runs once per database
// path and process: the gate's check and the database's own open share it, and moving a locked
// file aside clears it.
class LocalDatabaseEncryption {
public:
    using DocumentsFolderLookup = std::function<QString()>;

    LocalDatabaseEncryption(std::string databaseName, std::shared_ptr<LocalDatabaseKeyStore> keyStore,
                            DocumentsFolderLookup documentsFolder = {},
                            const Clock& clock = SystemClock::shared());

    // The application's: "nelvo_pos_db" in the application's data folder (the documents folder
    // where that cannot be written), key in the secure storage.
    static std::shared_ptr<LocalDatabaseEncryption> forApplication();

    const std::string& databaseName() const { return databaseName_; }
    // The database's folder + "/" + name + ".sqlite".
    QString databasePath() const;

    // Makes the file ready and gives the key to open it with, or nothing for a file that is to be
    // opened without a key (a conversion that failed this run). Throws
    // LocalDatabaseLockedException for an encrypted file whose key is missing.
    QCoro::Task<std::optional<std::string>> prepare();
    // The same, on the database thread.
    std::optional<std::string> prepareNow();

    // Moves a locked file (and its sidecars) aside as "<base>.locked-<ms>.sqlite"; gives the new path.
    QCoro::Task<QString> quarantineLockedDatabase();
    QString quarantineLockedDatabaseNow();

    // Keys a raw connection and proves the key opens it.
    static void applyLocalDatabaseKey(SqlConnection& connection, const std::string& key);

    // Forgets every finished preparation, as a new process would start. For tests of restarts.
    static void forgetPreparations();

private:
    std::optional<std::string> prepareFiles(const DatabaseFiles& files);
    std::string createKey();
    void migrate(const DatabaseFiles& files, const std::string& key);
    bool encryptedCopyMatches(const QString& encrypted, const QString& plain, const std::string& key);
    LocalDatabaseFileState resumeInterruptedSwap(const DatabaseFiles& files,
                                                 const std::optional<std::string>& key);
    QString documentsDirectory() const;

    std::string databaseName_;
    std::shared_ptr<LocalDatabaseKeyStore> keyStore_;
    DocumentsFolderLookup documentsFolder_;
    const Clock& clock_;
};

}  // namespace nelvo
