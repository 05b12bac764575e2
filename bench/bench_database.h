#pragma once

#include "database/core/local_database_key_store.h"

#include <optional>
#include <string>

namespace nelvo::bench {

class FixedKeyStore final : public LocalDatabaseKeyStore {
public:
    std::optional<std::string> readKey() override {
        return std::string("2dd29ca851e7b56e4697b0e1f08507293d761a05ce4d1b628663f411a8086d99");
    }
    void writeKey(const std::string&) override {}
};

}  // namespace nelvo::bench
