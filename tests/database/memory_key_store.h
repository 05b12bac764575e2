#pragma once

#include "database/core/local_database_key_store.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace nelvo::test {

// A key store in memory. `dropWrites` makes it lose what it is given, as a broken secure storage
// would.
class MemoryKeyStore final : public LocalDatabaseKeyStore {
public:
    explicit MemoryKeyStore(std::optional<std::string> key = {}) : key_(std::move(key)) {}

    std::optional<std::string> readKey() override {
        ++reads;
        std::lock_guard lock(mutex_);
        return key_;
    }
    void writeKey(const std::string& key) override {
        std::lock_guard lock(mutex_);
        if (!dropWrites) {
            key_ = key;
        }
    }
    std::optional<std::string> key() {
        std::lock_guard lock(mutex_);
        return key_;
    }
    void set(std::optional<std::string> key) {
        std::lock_guard lock(mutex_);
        key_ = std::move(key);
    }

    std::atomic<int> reads{0};
    bool dropWrites = false;

private:
    std::mutex mutex_;
    std::optional<std::string> key_;
};

}  // namespace nelvo::test
