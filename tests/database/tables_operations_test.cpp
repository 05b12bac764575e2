/*
 * Runs the purchase order, supplier, transfer, draft, register and expense tables against a real
 * SQLite file. Before a test body runs, the fixture opens the database and creates five of the six
 * tables from the SQL their own schemas produce, so column defaults and checks come from the code
 * under test. Tests write through companions, which may leave fields out, or through whole rows,
 * and read back through the same table object. The connection is passed into each read and write,
 * which makes it the one piece of state the tables share.
 */
#include "database/core/sql_connection.h"
#include "database/core/sql_error.h"
#include "database/tables/expense_snapshot_entries.h"
#include "database/tables/operations_draft_entries.h"
#include "database/tables/purchase_order_snapshot_entries.h"
#include "database/tables/register_snapshot_entries.h"
#include "database/tables/stock_transfer_snapshot_entries.h"
#include "database/tables/supplier_snapshot_entries.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace nelvo::db {
namespace {

class OperationsTablesTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        db_.open(filePath("operations.sqlite"));
        // The connection must be open before this loop. The list holds the addresses of the
        // schemas, so it relies on schema() returning a reference to an object that outlives the
        // loop.
        for (const TableSchema* schema : {&orders_.schema(), &suppliers_.schema(), &drafts_.schema(),
                                          &registers_.schema(), &expenses_.schema()}) {
            db_.exec(schema->createTableSql());
        }
    }
    // Builds a local time in March 2025. The result of fromFields is dereferenced unchecked, so
    // the arguments must form a real date: at(5, 14, 30, 0) is 5 March, 14:30:00.000.
    static DateTime at(int day, int h, int m, int s, int ms = 0) {
        return *DateTime::fromFields(2025, 3, day, h, m, s, ms);
    }
    // Store and status are fixed, so that only the branch and the update time can decide which
    // register a lookup picks.
    static RegisterSnapshotEntry registerRow(std::string id, std::optional<std::string> branch,
                                             const DateTime& updatedAt) {
        return RegisterSnapshotEntry{.id = std::move(id),
                                     .storeId = "s1",
                                     .branchId = std::move(branch),
                                     .status = "open",
                                     .updatedAt = updatedAt};
    }
    // Takes two separate times: businessDate decides which day a row belongs to, while updatedAt
    // ranks rows of the same day. Keep the order of the arguments, since both have the same type
    // and a swap would still compile.
    static ExpenseSnapshotEntry expenseRow(std::string id, std::optional<std::string> branch,
                                           const DateTime& businessDate, const DateTime& updatedAt) {
        return ExpenseSnapshotEntry{.id = std::move(id),
                                    .storeId = "s1",
                                    .branchId = std::move(branch),
                                    .businessDate = businessDate,
                                    .updatedAt = updatedAt};
    }

    SqlConnection db_;
    PurchaseOrderSnapshotEntriesTable orders_;
    SupplierSnapshotEntriesTable suppliers_;
    StockTransferSnapshotEntriesTable transfers_;  // never created: nothing may reach its SQL
    OperationsDraftEntriesTable drafts_;
    RegisterSnapshotEntriesTable registers_;
    ExpenseSnapshotEntriesTable expenses_;
};

// Returns the text of the exception so that a test can compare the whole message. If the write
// succeeds, the fixed fallback text makes that comparison fail readably. An exception of another
// type is not caught here and fails the calling test.
std::string invalidDataMessage(const std::function<void()>& write) {
    try {
        write();
    } catch (const InvalidDataException& error) {
        return error.what();
    }
    return "no InvalidDataException";
}

TEST_F(OperationsTablesTest, InsertLackingARequiredColumnFailsBeforeAnySqlAndNamesTheField) {
    // The transfer table does not exist in this file, so any statement would fail with an SQL error.
    const std::string transfer = invalidDataMessage([&] {
        // Everything but toBranchId is given, so the message can name just that field. It uses the
        // C++ field name, not the SQL column name.
        transfers_.insert(db_, StockTransferSnapshotEntriesCompanion{.id = "t1",
                                                                     .storeId = "s1",
                                                                     .fromBranchId = "b1",
                                                                     .transferNumber = "TR-1",
                                                                     .status = "requested",
                                                                     .updatedAt = at(1, 9, 0, 0)});
    });
    EXPECT_EQ(transfer, "Invalid data for StockTransferSnapshotEntriesCompanion: toBranchId: missing");

    const std::string order = invalidDataMessage([&] {
        orders_.insert(
            db_,
            PurchaseOrderSnapshotEntriesCompanion{
                .id = "o1", .storeId = "s1", .branchId = "b1", .purchaseNumber = "PO-1", .status = "draft"});
    });
    EXPECT_EQ(order, "Invalid data for PurchaseOrderSnapshotEntriesCompanion: updatedAt: missing");
    // This table does exist, so an empty count shows that the refused order left no row behind.
    EXPECT_EQ(orders_.count(db_), 0);
}

TEST_F(OperationsTablesTest, BooleanColumnRefusesAnythingButZeroAndOne) {
    // Plain SQL goes around the companion, whose bool could not carry a 2. The refusal therefore
    // comes from the table definition itself.
    EXPECT_THROW(db_.exec("INSERT INTO supplier_snapshot_entries (id, name, is_active, updated_at) "
                          "VALUES ('s1', 'Acme', 2, 0)"),
                 SqlError);
    db_.exec(
        "INSERT INTO supplier_snapshot_entries (id, name, is_active, updated_at) VALUES ('s2', 'Acme', 0, "
        "0)");
    EXPECT_FALSE(suppliers_.findByKey(db_, "s2")->isActive);
}

TEST_F(OperationsTablesTest, UpsertUnderOneIdLeavesOneRowWithTheSecondValues) {
    // Both versions share the id and differ in status and total. 10.5 and 12.25 are exact in
    // binary, so the totals can be compared with plain equality.
    const auto order = [&](std::string status, double total) {
        return PurchaseOrderSnapshotEntriesCompanion{.id = "o1",
                                                     .storeId = "s1",
                                                     .branchId = "b1",
                                                     .purchaseNumber = "PO-1",
                                                     .status = std::move(status),
                                                     .supplierName = std::string("Acme"),
                                                     .total = total,
                                                     .payloadJson = std::string("{}"),
                                                     .updatedAt = at(1, 9, 0, 0),
                                                     .syncStatus = std::string("synced")};
    };
    orders_.upsert(db_, order("draft", 10.5));
    // The key o1 is already taken here, so this call has to turn into an update: one row remains,
    // with approved and 12.25.
    orders_.upsert(db_, order("approved", 12.25));
    const auto rows = orders_.select(db_);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, "approved");
    EXPECT_EQ(rows[0].total, 12.25);
    // No amount and no date given: 0.0 and NULL.
    suppliers_.insert(db_,
                      SupplierSnapshotEntriesCompanion{.id = "x", .name = "X", .updatedAt = at(1, 9, 0, 0)});
    // Only the required fields were given, so these values are the column defaults. A nullable
    // column such as phone comes back without a value, not as an empty text.
    const SupplierSnapshotEntry supplier = *suppliers_.findByKey(db_, "x");
    EXPECT_TRUE(supplier.isActive);
    EXPECT_EQ(supplier.payloadJson, "{}");
    EXPECT_EQ(supplier.syncStatus, "synced");
    EXPECT_EQ(supplier.phone, std::nullopt);
}

TEST_F(OperationsTablesTest, DraftAlwaysReadsStatusDraft) {
    // The first draft asks for the status sent and the second gives none. Both must read back as
    // draft, so callers cannot use this column to record progress.
    drafts_.insert(db_, OperationsDraftEntriesCompanion{.id = "d1",
                                                        .type = "transfer",
                                                        .title = "Move",
                                                        .status = std::string("sent"),
                                                        .createdAt = at(1, 9, 0, 0),
                                                        .updatedAt = at(1, 9, 0, 0)});
    drafts_.insert(db_, OperationsDraftEntriesCompanion{.id = "d2",
                                                        .type = "purchase_order",
                                                        .title = "PO Acme",
                                                        .createdAt = at(1, 9, 0, 0),
                                                        .updatedAt = at(1, 9, 0, 0)});
    for (const OperationsDraftEntry& row : drafts_.select(db_)) {
        EXPECT_EQ(row.status, "draft") << row.id;
        EXPECT_EQ(row.branchId, std::nullopt) << row.id;
    }
    // The title has no default, unlike the status, so leaving it out refuses the draft.
    EXPECT_EQ(invalidDataMessage([&] {
                  drafts_.insert(db_, OperationsDraftEntriesCompanion{.id = "d3",
                                                                      .type = "transfer",
                                                                      .createdAt = at(1, 9, 0, 0),
                                                                      .updatedAt = at(1, 9, 0, 0)});
              }),
              "Invalid data for OperationsDraftEntriesCompanion: title: missing");
}

TEST_F(OperationsTablesTest, WriteTimeLosesItsFractionAndReadsBackInLocalTime) {
    // The fraction is cut off, not rounded: 08:05:09.999 becomes 08:05:09, where rounding would
    // give 08:05:10.
    suppliers_.insert(
        db_, SupplierSnapshotEntriesCompanion{.id = "s1", .name = "Acme", .updatedAt = at(1, 8, 5, 9, 999)});
    const DateTime read = suppliers_.findByKey(db_, "s1")->updatedAt;
    EXPECT_FALSE(read.isUtc());
    EXPECT_EQ(read, at(1, 8, 5, 9));
    EXPECT_EQ(read.hour(), 8);
    EXPECT_EQ(read.second(), 9);
}

TEST_F(OperationsTablesTest, LatestRegisterKeepsTheActiveBranchOnlyWhenOneIsActive) {
    // The row of store s2 is the newest of all at 11:00, so a lookup that forgot the store would
    // return r-other for s1.
    registers_.insert(db_, registerRow("r-b1", "b1", at(1, 9, 0, 0)));
    registers_.insert(db_, registerRow("r-b2", "b2", at(1, 10, 0, 0)));
    registers_.insert(db_,
                      RegisterSnapshotEntry{
                          .id = "r-other", .storeId = "s2", .status = "open", .updatedAt = at(1, 11, 0, 0)});
    struct Case {
        std::optional<std::string> branch;
        std::optional<std::string> expected;
    };
    // Without a branch the newest row of s1 wins, r-b2 at 10:00 over r-b1 at 9:00. A branch
    // narrows the search even to an older row, and b3, which has no register, gives no row instead
    // of falling back to the newest of the store.
    const Case cases[] = {
        {std::nullopt, "r-b2"},
        {"", "r-b2"},
        {"b1", "r-b1"},
        {"b3", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto row = registers_.latestOfStore(db_, "s1", c.branch);
        // Reducing the row to an optional id lets one comparison cover both a wrong row and a
        // missing one.
        EXPECT_EQ(row ? std::optional(row->id) : std::nullopt, c.expected) << c.branch.value_or("<none>");
    }
    EXPECT_EQ(registers_.latestOfStore(db_, "s3", std::nullopt), std::nullopt);
}

TEST_F(OperationsTablesTest, TodaysExpensesMatchOnlyTheLocalMidnightThatStartsToday) {
    const DateTime now = at(5, 14, 30, 0);
    // Neither row may match: one carries the midnight of the 4th, the other noon of the 5th. The
    // noon row shows that the business date is compared with midnight itself and not with a range
    // covering the day.
    expenses_.insert(db_, expenseRow("yesterday", "b1", at(4, 0, 0, 0), at(5, 13, 0, 0)));
    expenses_.insert(db_, expenseRow("today-noon", "b1", at(5, 12, 0, 0), at(5, 13, 30, 0)));
    EXPECT_EQ(expenses_.todayOfStore(db_, "s1", std::nullopt, now), std::nullopt);

    // These rows were updated earlier than today-noon at 13:30, yet they win because only they
    // carry the midnight of the 5th. Between them the later update decides, 10:00 over 9:00,
    // unless a branch is given.
    expenses_.insert(db_, expenseRow("today-b1", "b1", at(5, 0, 0, 0), at(5, 9, 0, 0)));
    expenses_.insert(db_, expenseRow("today-b2", "b2", at(5, 0, 0, 0), at(5, 10, 0, 0)));
    EXPECT_EQ(expenses_.todayOfStore(db_, "s1", std::nullopt, now)->id, "today-b2");
    EXPECT_EQ(expenses_.todayOfStore(db_, "s1", "b1", now)->id, "today-b1");
    // One millisecond into the 6th the wanted midnight has moved on, so the rows of the 5th no
    // longer count.
    EXPECT_EQ(expenses_.todayOfStore(db_, "s1", "b1", at(6, 0, 0, 1)), std::nullopt);
    EXPECT_EQ(ExpenseSnapshotEntriesTable::businessDateOf(at(5, 23, 59, 59)), at(5, 0, 0, 0));
}

}  // namespace
}  // namespace nelvo::db
