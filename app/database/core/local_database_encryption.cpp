/*
 * Turns the database file into one SQLCipher can open with the stored key, and remembers the
 * result by path. prepareNow hands the paths to prepareFiles, which looks at the file's state and
 * then creates a key, converts a plaintext file, finishes or undoes a swap that was cut short, or
 * refuses. The conversion goes through three names: the main file, the encrypting copy and the
 * plaintext backup. Which of them exist after a crash tells the next start where to continue, so
 * the order of renames and deletions matters. The asynchronous methods only post the "Now"
 * variants to the database thread.
 */
#include "database/core/local_database_encryption.h"

#include <sqlite3.h>

#include "core/logging/nelvo_logger.h"
#include "database/core/database_call.h"
#include "database/core/database_files.h"
#include "database/core/database_location.h"
#include "database/core/database_thread.h"
#include "database/core/local_database_exceptions.h"
#include "database/core/secure_local_database_key_store.h"
#include "database/core/sql_connection.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <future>
#include <regex>
#include <stdexcept>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("LocalDatabase");
    return instance;
}

// Finished preparations by database path; touched only on the database thread, so a look-up and
// the store that follows it can never be split by another preparation.
std::map<QString, std::optional<std::string>>& preparations() {
    // An entry holding nullopt is a finished result too: that file is to be opened without a key.
    // Only a path with no entry still has to be prepared.
    static std::map<QString, std::optional<std::string>> finished;
    return finished;
}

// Keeps the unsynchronised map and the file steps on one thread; a direct call from elsewhere
// fails with logic_error instead of racing.
void requireDatabaseThread() {
    if (!DatabaseThread::isCurrent()) {
        throw std::logic_error("database file work runs on the database thread");
    }
}

// Gives the blob form that makes SQLCipher take the 32 bytes as the key itself instead of deriving
// one from a passphrase. The check for exactly 64 lowercase hex digits also means the text cannot
// contain a quote that would end the literal early.
std::string rawKeyLiteral(const std::string& key) {
    static const std::regex form("^[0-9a-f]{64}$");
    if (!std::regex_match(key, form)) {
        throw LocalDatabaseKeyRejectedException("Malformed database key.");
    }
    return "x'" + key + "'";
}

// Gives the row count of each table, the measure by which encryptedCopyMatches compares two files.
// SQLite's own tables are left out. The names are collected first, so the listing has been stepped
// to its end before the counting starts.
std::map<std::string, std::int64_t> rowCounts(SqlConnection& connection) {
    std::vector<std::string> names;
    SqlStatement tables = connection.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (tables.step()) {
        names.push_back(tables.columnText(0));
    }
    std::map<std::string, std::int64_t> counts;
    for (const std::string& name : names) {
        // A table name cannot be bound as a parameter, so it is quoted as an identifier with inner
        // quotes doubled: a"b becomes "a""b".
        std::string quoted = "\"";
        for (char c : name) {
            quoted += c;
            if (c == '"') {
                quoted += '"';
            }
        }
        quoted += "\"";
        SqlStatement count = connection.prepare("SELECT count(*) AS c FROM " + quoted);
        count.step();
        counts[name] = count.get<std::int64_t>("c");
    }
    return counts;
}

std::string migrationErrorText(const std::exception& error) {
    // An SQLite failure is logged by its message alone: statements and parameters may hold the key.
    if (const auto* sql = dynamic_cast<const SqlError*>(&error)) {
        return sql->message();
    }
    return error.what();
}

}  // namespace

// The clock is kept by reference and must outlive this object. An empty folder lookup means the
// application's own folder.
LocalDatabaseEncryption::LocalDatabaseEncryption(std::string databaseName,
                                                 std::shared_ptr<LocalDatabaseKeyStore> keyStore,
                                                 DocumentsFolderLookup documentsFolder, const Clock& clock)
    : databaseName_(std::move(databaseName)),
      keyStore_(std::move(keyStore)),
      documentsFolder_(std::move(documentsFolder)),
      clock_(clock) {}

std::shared_ptr<LocalDatabaseEncryption> LocalDatabaseEncryption::forApplication() {
    return std::make_shared<LocalDatabaseEncryption>("nelvo_pos_db",
                                                     std::make_shared<SecureLocalDatabaseKeyStore>());
}

QString LocalDatabaseEncryption::documentsDirectory() const {
    QString folder =
        documentsFolder_
            ? documentsFolder_()
            : applicationDatabaseFolder(QString::fromStdString(databaseName_) + QStringLiteral(".sqlite"));
    // A new user account may not have the folder yet; SQLite cannot create it.
    QDir().mkpath(folder);
    return folder;
}

QString LocalDatabaseEncryption::databasePath() const {
    return QDir(documentsDirectory())
        .filePath(QString::fromStdString(databaseName_) + QStringLiteral(".sqlite"));
}

QCoro::Task<std::optional<std::string>> LocalDatabaseEncryption::prepare() {
    // The posted job holds a bare pointer to this object, which therefore has to stay alive until
    // the job has settled.
    co_return co_await DatabaseCall<std::optional<std::string>>(
        [this](DatabaseCompleter<std::optional<std::string>> done) {
            DatabaseThread::shared().post(
                [this, done]() mutable { done.settle([this] { return prepareNow(); }); });
        });
}

std::optional<std::string> LocalDatabaseEncryption::prepareNow() {
    requireDatabaseThread();
    const QString path = databasePath();
    auto& finished = preparations();
    if (auto it = finished.find(path); it != finished.end()) {
        return it->second;
    }
    // A failure leaves no entry, so the next call starts afresh.
    std::optional<std::string> key = prepareFiles(DatabaseFiles(path));
    finished.emplace(path, key);
    return key;
}

// On the database thread the map is cleared directly, because waiting there for a posted job would
// block the very thread that has to run it. From another thread the call waits, which also keeps
// the promise captured by reference alive until the job has used it.
void LocalDatabaseEncryption::forgetPreparations() {
    if (DatabaseThread::isCurrent()) {
        preparations().clear();
        return;
    }
    std::promise<void> cleared;
    DatabaseThread::shared().post([&cleared] {
        preparations().clear();
        cleared.set_value();
    });
    cleared.get_future().wait();
}

// Chooses by the main file's state. Encrypted needs the stored key, absent needs only a key for
// the file to come, and plaintext is converted. A conversion that fails with the plaintext still
// in place gives nullopt, so the application can go on with the unencrypted file for this run.
std::optional<std::string> LocalDatabaseEncryption::prepareFiles(const DatabaseFiles& files) {
    std::optional<std::string> key = keyStore_->readKey();
    LocalDatabaseFileState state = database_files::stateOf(files.mainFile);
    // No main file but a plaintext backup is what migrate leaves when it stops between its two
    // renames. Treating this as a new database would pass over the existing data.
    if (state == LocalDatabaseFileState::absent && QFile::exists(files.plaintextBackup)) {
        state = resumeInterruptedSwap(files, key);
    }
    if (state == LocalDatabaseFileState::encrypted) {
        if (!key) {
            logger().error("database.key_missing_for_encrypted_file");
            throw LocalDatabaseLockedException(files.mainFile);
        }
        // With the encrypted file in place, a remaining backup is the old plaintext that a stopped
        // run did not get to wipe. This branch also does that wipe after a resumed swap.
        database_files::deleteFamily(files.encryptingCopy);
        database_files::secureDeleteFamily(files.plaintextBackup);
        return key;
    }
    // The key is stored before any file is encrypted with it, so a crash during the conversion
    // cannot leave an encrypted file whose key was never saved.
    if (!key) {
        key = createKey();
    }
    if (state == LocalDatabaseFileState::absent) {
        database_files::deleteFamily(files.encryptingCopy);
        return key;
    }
    try {
        migrate(files, *key);
        return key;
    } catch (const std::exception& error) {
        logger().error("database.encryption_migration_failed", nullptr, migrationErrorText(error));
        // The state is read again because migrate may have failed after moving files. Without a
        // plaintext main file there is nothing to open keyless, and the error goes on to the
        // caller.
        if (database_files::stateOf(files.mainFile) != LocalDatabaseFileState::plaintext) {
            throw;
        }
        try {
            database_files::deleteFamily(files.encryptingCopy);
        } catch (const std::exception&) {
            // Left for the next start, which deletes the copy before it converts again.
        }
        return std::nullopt;
    }
}

std::string LocalDatabaseEncryption::createKey() {
    static const char digits[] = "0123456789abcdef";
    std::string key;
    key.reserve(64);
    // Each random byte gives two digits, high half first: 175 is 0xaf and adds "af". 32 bytes make
    // the 64 digits that rawKeyLiteral demands.
    for (int i = 0; i < 32; ++i) {
        const auto byte = static_cast<unsigned>(QRandomGenerator::system()->bounded(256));
        key += digits[byte >> 4];
        key += digits[byte & 0x0f];
    }
    keyStore_->writeKey(key);
    // Read back before first use: a store that silently dropped or changed the key would leave a
    // file nobody could open after a restart.
    if (keyStore_->readKey() != key) {
        throw LocalDatabaseKeyRejectedException("The database key could not be stored on this device.");
    }
    logger().info("database.key_created");
    return key;
}

// Must be the first thing done on a fresh connection, since SQLCipher needs the key before it
// reads the first page.
void LocalDatabaseEncryption::applyLocalDatabaseKey(SqlConnection& connection, const std::string& key) {
    const std::string literal = rawKeyLiteral(key);
    try {
        connection.key(literal);
    } catch (const SqlError&) {
        throw LocalDatabaseKeyRejectedException("PRAGMA key failed.");
    }
    const auto version = connection.queryValue<std::string>("PRAGMA cipher_version");
    if (!version || version->empty()) {
        throw LocalDatabaseKeyRejectedException(
            "SQLCipher is not linked; refusing to open the database unencrypted.");
    }
    // The first read may meet another connection's lock on a live database (the open application,
    // a checkpoint); wait for it like every other statement does instead of failing the open.
    connection.exec("PRAGMA busy_timeout = 30000");
    try {
        // Setting a key does not test it; only reading a page does, and a wrong key then shows as
        // SQLITE_NOTADB.
        connection.queryValue<std::int64_t>("SELECT count(*) FROM sqlite_master");
    } catch (const SqlError& error) {
        // Only "not a database" means the key is wrong; a busy or locked file (another connection
        // in the middle of a write) is a failure of its own and must not pass for a lost key.
        if (error.code() != SQLITE_NOTADB) {
            throw;
        }
        throw LocalDatabaseKeyRejectedException("The key does not open this database.");
    }
}

// Exports into a separate copy, verifies it, and only then swaps the names. Until the first rename
// the plaintext file stays where it was, so an earlier failure costs nothing but the copy.
void LocalDatabaseEncryption::migrate(const DatabaseFiles& files, const std::string& key) {
    logger().info("database.encryption_migration_started");
    database_files::deleteFamily(files.encryptingCopy);

    std::size_t tableCount = 0;
    {
        // Read-write with create: ATTACH opens the new copy with this connection's flags.
        SqlConnection connection(files.mainFile, SqlOpenMode::ReadWriteCreate);
        connection.exec("PRAGMA busy_timeout = 30000");
        // Brings the content of the write-ahead log into the main file before the export.
        connection.prepare("PRAGMA wal_checkpoint(TRUNCATE)").step();
        const auto counts = rowCounts(connection);
        tableCount = counts.size();
        // sqlcipher_export does not carry user_version over. Left at 0, the copy would look like a
        // new database to SchemaMigrator.
        const int version = connection.userVersion();
        connection.execute("ATTACH DATABASE ? AS encrypted KEY ?", files.encryptingCopy, rawKeyLiteral(key));
        try {
            connection.prepare("SELECT sqlcipher_export('encrypted')").step();
            connection.exec("PRAGMA encrypted.user_version = " + std::to_string(version));
        } catch (...) {
            // A failing detach is swallowed so that the export's own error is the one that reaches
            // the caller.
            try {
                connection.exec("DETACH DATABASE encrypted");
            } catch (const SqlError&) {
            }
            throw;
        }
        connection.exec("DETACH DATABASE encrypted");
        // Leaving WAL mode removes the log, so the main file alone holds the data when it is
        // renamed.
        connection.prepare("PRAGMA journal_mode = DELETE").step();
    }

    if (!encryptedCopyMatches(files.encryptingCopy, files.mainFile, key)) {
        throw LocalDatabaseMigrationException("The encrypted copy does not match the plaintext database.");
    }
    // The plaintext steps aside before the copy takes its name. A crash between the two renames
    // leaves no main file, the case resumeInterruptedSwap settles; a failed second rename is
    // undone here.
    database_files::renameFamily(files.mainFile, files.plaintextBackup);
    if (!QFile::rename(files.encryptingCopy, files.mainFile)) {
        database_files::renameFamily(files.plaintextBackup, files.mainFile);
        throw std::runtime_error(
            ("cannot rename " + files.encryptingCopy + " to " + files.mainFile).toStdString());
    }
    database_files::secureDeleteFamily(files.plaintextBackup);
    logger().info("database.encryption_migration_completed", Json{{"tables", tableCount}});
}

// Accepts the copy only if both files are in the expected state and user_version, integrity check
// and row counts agree. It compares counts, not the contents of rows.
bool LocalDatabaseEncryption::encryptedCopyMatches(const QString& encrypted, const QString& plain,
                                                   const std::string& key) {
    if (database_files::stateOf(encrypted) != LocalDatabaseFileState::encrypted ||
        database_files::stateOf(plain) != LocalDatabaseFileState::plaintext) {
        return false;
    }
    std::map<std::string, std::int64_t> counts;
    int version = 0;
    {
        SqlConnection connection(plain, SqlOpenMode::ReadOnly);
        counts = rowCounts(connection);
        version = connection.userVersion();
    }
    // Only errors from the encrypted copy count as a mismatch. A failure to read the plaintext
    // file, above, reaches the caller instead.
    try {
        SqlConnection connection(encrypted, SqlOpenMode::ReadOnly);
        applyLocalDatabaseKey(connection, key);
        if (connection.userVersion() != version) {
            return false;
        }
        SqlStatement check = connection.prepare("PRAGMA quick_check");
        // A sound file gives exactly one row, "ok"; other text or a second row means damage.
        if (!check.step() || check.columnText(0) != "ok" || check.step()) {
            return false;
        }
        return rowCounts(connection) == counts;
    } catch (const LocalDatabaseKeyRejectedException&) {
        return false;
    } catch (const SqlError&) {
        return false;
    }
}

LocalDatabaseFileState LocalDatabaseEncryption::resumeInterruptedSwap(const DatabaseFiles& files,
                                                                      const std::optional<std::string>& key) {
    if (key && QFile::exists(files.encryptingCopy) &&
        encryptedCopyMatches(files.encryptingCopy, files.plaintextBackup, *key)) {
        // Sidecars still under the main name belong to the plaintext file. They must be gone
        // before the encrypted file takes that name, or SQLite would pair them with it.
        database_files::renameSidecars(files.mainFile, files.plaintextBackup);
        if (!QFile::rename(files.encryptingCopy, files.mainFile)) {
            throw std::runtime_error(
                ("cannot rename " + files.encryptingCopy + " to " + files.mainFile).toStdString());
        }
        logger().info("database.encryption_swap_resumed");
        return LocalDatabaseFileState::encrypted;
    }
    // Without a key or a matching copy, the backup becomes the main file again and prepareFiles
    // treats it by the state returned, normally converting it afresh.
    database_files::deleteFamily(files.encryptingCopy);
    database_files::renameFamily(files.plaintextBackup, files.mainFile);
    logger().info("database.encryption_swap_rolled_back");
    return database_files::stateOf(files.mainFile);
}

QCoro::Task<QString> LocalDatabaseEncryption::quarantineLockedDatabase() {
    co_return co_await DatabaseCall<QString>([this](DatabaseCompleter<QString> done) {
        DatabaseThread::shared().post(
            [this, done]() mutable { done.settle([this] { return quarantineLockedDatabaseNow(); }); });
    });
}

QString LocalDatabaseEncryption::quarantineLockedDatabaseNow() {
    requireDatabaseThread();
    const QString path = databasePath();
    const DatabaseFiles files(path);
    if (database_files::stateOf(files.mainFile) != LocalDatabaseFileState::encrypted) {
        throw LocalDatabaseStateError("Only an encrypted database can be moved aside.");
    }
    // A readable key means the file is not locked, and moving it aside would hide usable data.
    if (keyStore_->readKey()) {
        throw LocalDatabaseStateError("The key is present; the database is not locked.");
    }
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch()).count();
    // The time in milliseconds keeps files moved aside at different moments apart, as in
    // ".locked-1700000000000.sqlite".
    const QString moved =
        files.base + QStringLiteral(".locked-") + QString::number(millis) + QStringLiteral(".sqlite");
    database_files::renameFamily(files.mainFile, moved);
    // A result kept from an earlier preparation would speak for a file that has left this path;
    // without it the next prepareNow looks at the folder again.
    preparations().erase(path);
    logger().warning("database.locked_file_moved_aside");
    return moved;
}

}  // namespace nelvo
