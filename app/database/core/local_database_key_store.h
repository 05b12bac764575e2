#pragma once

#include <optional>
#include <string>

namespace nelvo {

// Where the database key lives. Called on the database thread.
class LocalDatabaseKeyStore {
public:
    virtual ~LocalDatabaseKeyStore() = default;
    // The stored key text, or nothing.
    virtual std::optional<std::string> readKey() = 0;
    virtual void writeKey(const std::string& key) = 0;
};

}  // namespace nelvo
