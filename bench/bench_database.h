#pragma once

#include "database/core/local_database_key_store.h"

#include <QCoreApplication>

#include <optional>
#include <string>

namespace nelvo::bench {

// The database's waits resume on this thread's event loop, which the benchmark's main made
// before any benchmark ran (bench_main.cpp); this only makes sure of it.
inline void ensureApplication() {
    Q_ASSERT(QCoreApplication::instance() != nullptr);
}

class FixedKeyStore final : public LocalDatabaseKeyStore {
public:
    std::optional<std::string> readKey() override {
        return std::string("2dd29ca851e7b56e4697b0e1f08507293d761a05ce4d1b628663f411a8086d99");
    }
    void writeKey(const std::string&) override {}
};

}  // namespace nelvo::bench
