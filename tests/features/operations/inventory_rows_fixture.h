/*
 * Gives tests a fresh database, a data source on a fixed clock and a short way to write and read
 * stock rows. A test describes rows as Row values, seed() stores them as columns plus a JSON
 * payload, and rows() returns the table keyed by id. SetUp() has to run before either is used.
 */
#pragma once

#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/data/operations_local_data_source.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

using db::InventorySnapshotEntry;

// One stored stock row; the payload carries reorder level 4 and minimum level 2.
struct Row {
    // Tests name these fields in designated initializers, which must follow the declaration order,
    // so moving a field breaks them.
    std::string id;
    std::string productId;
    std::string branchId = "br-1";
    std::optional<std::string> variantId{};
    std::optional<std::string> variantName{};
    double onHand = 10;
    double reserved = 0;
    std::optional<std::string> lastMovementAt{};
    std::string storeId = "s-1";
    // Goes into the column only; the payload's product object gets just a name.
    std::optional<std::string> categoryName{};
};

// A fresh database with an operations local data source on a fixed clock.
class InventoryRowsTest : public TempDirTest {
protected:
    void SetUp() override {
        // The base comes first because it provides the directory that path() names.
        TempDirTest::SetUp();
        file = std::make_unique<TestDatabaseFile>(path());
        database = file->open();
        local = std::make_shared<OperationsLocalDataSource>(database, clock);
    }

    // Inserts all rows in one write task. A missing variant id becomes a JSON null, while a
    // missing variant name or movement time leaves its key out altogether. Available is not
    // floored: 10 on hand with 15 reserved is stored as -5, which lets a test see the code under
    // test correct it.
    void seed(const std::vector<Row>& rows) {
        runTask(database->serializedWrite([&](SqlConnection& connection) {
            for (const Row& r : rows) {
                Json payload{{"id", r.id},
                             {"store_id", r.storeId},
                             {"branch_id", r.branchId},
                             {"store_product_id", r.productId},
                             {"store_product_variant_id", r.variantId ? Json(*r.variantId) : Json()},
                             {"on_hand_quantity", r.onHand},
                             {"reserved_quantity", r.reserved},
                             {"available_quantity", r.onHand - r.reserved},
                             {"damaged_quantity", 0},
                             {"reorder_level", 4},
                             {"minimum_level", 2},
                             {"status", "healthy"},
                             {"product", {{"name", "Sugar"}}}};
                if (r.variantName) {
                    payload["variant"] = Json{{"name", *r.variantName}};
                }
                if (r.lastMovementAt) {
                    payload["last_movement_at"] = *r.lastMovementAt;
                }
                db::InventorySnapshotEntriesCompanion row;
                row.id = r.id;
                row.storeId = r.storeId;
                row.categoryName = r.categoryName;
                row.branchId = r.branchId;
                row.storeProductId = r.productId;
                row.productName = std::string("Sugar");
                row.status = std::string("healthy");
                row.onHandQuantity = r.onHand;
                row.availableQuantity = r.onHand - r.reserved;
                row.payloadJson = payload.dump();
                // Time 0 and the status pending are marks: a row that still has them has not been
                // rewritten since.
                row.updatedAt = DateTime::fromMillisecondsSinceEpoch(0);
                row.syncStatus = std::string("pending");
                database->inventorySnapshotEntries().insert(connection, row);
            }
        }));
    }

    std::map<std::string, InventorySnapshotEntry> rows() {
        std::map<std::string, InventorySnapshotEntry> byId;
        for (auto& row : runTask(database->read(
                 [&](SqlConnection& c) { return database->inventorySnapshotEntries().select(c); }))) {
            // The key is copied before the row is moved, because a pair builds its first member
            // first.
            byId.emplace(row.id, std::move(row));
        }
        return byId;
    }

    // Destruction runs from the bottom up: the data source, the database, its file and last the
    // clock. Keep that order when adding members.
    FixedClock clock;
    std::unique_ptr<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OperationsLocalDataSource> local;
};

}  // namespace nelvo::test
