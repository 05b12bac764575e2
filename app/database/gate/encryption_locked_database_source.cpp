/*
 * Checks whether the local database can be opened with the key stored on this device, and clears
 * the way for a fresh one when it cannot. prepare() lets the encryption object find the key, then
 * tries it on the file in a worker thread. A refusal sets storedKeyRejected_, which
 * quarantineLockedDatabase() reads later to decide whether the stored key must go before the file
 * is moved aside. isLockedFailure() lets a caller recognise both kinds of locked failure.
 */
#include "database/gate/encryption_locked_database_source.h"

#include "core/errors/holds_exception.h"
#include "database/core/local_database_encryption.h"
#include "database/core/local_database_exceptions.h"
#include "database/core/secure_local_database_key_store.h"
#include "database/core/sql_connection.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace nelvo {

namespace {

// Raised when the stored key is there but the file refuses it.
class StoredKeyDoesNotOpenFile final : public std::runtime_error {
public:
    StoredKeyDoesNotOpenFile() : std::runtime_error("The stored key does not open the local database.") {}
};

// Takes path and key by value because it runs on a pool thread and must not refer to the
// coroutine's variables. The connection is local, so it is closed again before the result is
// delivered.
bool keyOpensFile(QString path, std::string key) {
    try {
        SqlConnection connection(path, SqlOpenMode::ReadWrite);
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, key);
        return true;
    } catch (const LocalDatabaseKeyRejectedException&) {
        return false;
    } catch (...) {
        return true;  // other failures are the database's own to report when it opens
    }
}

}  // namespace

EncryptionLockedDatabaseSource::EncryptionLockedDatabaseSource(
    std::shared_ptr<LocalDatabaseEncryption> encryption, std::function<void()> forgetStoredKey)
    : encryption_(std::move(encryption)), forgetStoredKey_(std::move(forgetStoredKey)) {}

std::shared_ptr<EncryptionLockedDatabaseSource> EncryptionLockedDatabaseSource::forApplication() {
    return std::make_shared<EncryptionLockedDatabaseSource>(LocalDatabaseEncryption::forApplication(), [] {
        SecureKeyValueStore::shared()->remove(SecureLocalDatabaseKeyStore::kStorageKey);
    });
}

QCoro::Task<void> EncryptionLockedDatabaseSource::prepare() {
    // This copy keeps the encryption object alive while the coroutine is suspended.
    auto encryption = encryption_;
    const std::optional<std::string> key = co_await encryption->prepare();
    const QString path = encryption->databasePath();
    // Without a key or a file there is nothing to test, so this counts as success.
    if (!key || !QFile::exists(path)) {
        co_return;
    }
    QFuture<bool> check = QtConcurrent::run(keyOpensFile, path, *key);
    const bool opens = co_await check;
    if (!opens) {
        storedKeyRejected_ = true;
        throw StoredKeyDoesNotOpenFile();
    }
}

QCoro::Task<void> EncryptionLockedDatabaseSource::quarantineLockedDatabase() {
    auto encryption = encryption_;
    if (storedKeyRejected_ && forgetStoredKey_) {
        // The file is kept aside under its own name; the key that does not open it is worth nothing.
        forgetStoredKey_();
        // Cleared after the removal returns, so if forgetStoredKey_ throws, the flag stays set and
        // the next attempt removes the key again.
        storedKeyRejected_ = false;
    }
    co_await encryption->quarantineLockedDatabase();
}

QString EncryptionLockedDatabaseSource::databaseName() const {
    return QString::fromStdString(encryption_->databaseName());
}

QString EncryptionLockedDatabaseSource::databasePath() const {
    return encryption_->databasePath();
}

// StoredKeyDoesNotOpenFile is local to this source file, so callers cannot catch it by name and
// have to ask here.
bool EncryptionLockedDatabaseSource::isLockedFailure(std::exception_ptr error) const {
    return holdsException<LocalDatabaseLockedException>(error) ||
           holdsException<StoredKeyDoesNotOpenFile>(error);
}

}  // namespace nelvo
