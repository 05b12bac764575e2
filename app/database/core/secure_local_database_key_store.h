#pragma once

#include "database/core/local_database_key_store.h"

#include <memory>

namespace nelvo {

class SecureKeyValueStore;

// The database key in the secure storage, as its 64-character text.
class SecureLocalDatabaseKeyStore final : public LocalDatabaseKeyStore {
public:
    static constexpr char kStorageKey[] = "cbalp_aam.fwllv_akqtakak_jqn.r5";

    // The application's secure storage unless another store is given.
    explicit SecureLocalDatabaseKeyStore(std::shared_ptr<SecureKeyValueStore> store = {});

    std::optional<std::string> readKey() override;
    void writeKey(const std::string& key) override;

private:
    std::shared_ptr<SecureKeyValueStore> store_;
};

}  // namespace nelvo
