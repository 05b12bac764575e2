#pragma once

#include "core/startup/process_heap_policy.h"
#include "database/core/local_database_key_store.h"

#include <QCoreApplication>

#include <optional>
#include <string>

namespace nelvo::bench {

// The database's waits resume on this thread's event loop. The heap behaves as the
// application's does.
inline void ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        applyProcessHeapPolicy();
        static int argc = 1;
        static char name[] = "nelvo_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

class FixedKeyStore final : public LocalDatabaseKeyStore {
public:
    std::optional<std::string> readKey() override {
        return std::string("2dd29ca851e7b56e4697b0e1f08507293d761a05ce4d1b628663f411a8086d99");
    }
    void writeKey(const std::string&) override {}
};

}  // namespace nelvo::bench
