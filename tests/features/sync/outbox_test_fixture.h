#pragma once

#include "database/schema/app_database_base.h"
#include "features/sync/data/outbox_repository.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

inline std::vector<std::string> idsOf(const std::vector<SyncOutboxItem>& items) {
    std::vector<std::string> ids;
    for (const SyncOutboxItem& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// An outbox over a fresh database file, with a clock that stands still, in a process that started a
// day earlier.
class OutboxTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
        outbox_.emplace(
            db_, clock_, [this] { return "row-" + std::to_string(++ids_); }, inSeconds(-kProcessAge));
    }

    // The fixture's repository belongs to a process that started this long before the clock's now.
    static constexpr std::int64_t kProcessAge = 24 * 3600;

    DateTime now() const { return DateTime::now(clock_); }
    DateTime inSeconds(std::int64_t s) const { return now().addMicroseconds(s * 1'000'000); }

    // A row written straight to the table, as an earlier build or another path might have left it.
    struct Row {
        std::string id;
        std::int64_t priority = 1;
        std::int64_t dueIn = 0;  // seconds from now
        std::string status = "pending";
        std::optional<std::string> businessId = std::string("T1");
        std::string payload = "{}";
        std::string aggregateType = "sale";
        std::optional<std::int64_t> failedAgo{};
        std::optional<std::int64_t> startedAgo{};
    };
    void put(const std::vector<Row>& rows) {
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            for (const Row& row : rows) {
                db::SyncOutboxEntriesCompanion entry{.id = row.id,
                                                     .businessId = row.businessId,
                                                     .aggregateType = row.aggregateType,
                                                     .aggregateId = row.id,
                                                     .eventType = row.aggregateType + ".create",
                                                     .operation = "create",
                                                     .payloadJson = row.payload,
                                                     .priority = row.priority,
                                                     .status = row.status,
                                                     .createdAt = inSeconds(row.dueIn),
                                                     .availableAt = inSeconds(row.dueIn),
                                                     .idempotencyKey = row.id};
                if (row.failedAgo) {
                    entry.failedAt = inSeconds(-*row.failedAgo);
                }
                if (row.startedAgo) {
                    entry.startedAt = inSeconds(-*row.startedAgo);
                }
                tables_.syncOutboxEntries().insert(c, entry);
            }
        }));
    }
    db::SyncOutboxEntry stored(const std::string& id) {
        auto row = runTask(
            db_->read([&](SqlConnection& c) { return tables_.syncOutboxEntries().findByKey(c, id); }));
        EXPECT_TRUE(row) << id;
        return row.value_or(db::SyncOutboxEntry{});
    }

    FixedClock clock_;
    std::optional<TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::optional<OutboxRepository> outbox_;
    db::AppDatabaseBase tables_;
    int ids_ = 0;
};

}  // namespace nelvo::test
