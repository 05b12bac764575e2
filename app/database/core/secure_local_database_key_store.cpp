/*
 * Reads and writes the database key under one fixed name in a secure store, keeping no copy of it
 * here.
 */
#include "database/core/secure_local_database_key_store.h"

#include "platform/secure_storage/secure_key_value_store.h"

namespace nelvo {

// A null `store` selects the shared one.
SecureLocalDatabaseKeyStore::SecureLocalDatabaseKeyStore(std::shared_ptr<SecureKeyValueStore> store)
    : store_(store ? std::move(store) : SecureKeyValueStore::shared()) {}

std::optional<std::string> SecureLocalDatabaseKeyStore::readKey() {
    return store_->read(kStorageKey);
}

void SecureLocalDatabaseKeyStore::writeKey(const std::string& key) {
    store_->write(kStorageKey, key);
}

}  // namespace nelvo
