/*
 * Checks reading the sales of one store and period: a summary (count, total, sync statuses), pages
 * that follow a cursor, and the list model on top of both. Sales are written straight to the
 * table, through addSale or raw SQL, and the reader's answer is compared with fixed numbers or
 * with a count made from the rows themselves. Much of it guards data kept beside the sales, such
 * as day totals, search texts and status texts, which has to follow each write and be rebuilt when
 * a file is opened without its triggers. In those tests the order of steps matters: read, write,
 * then compare.
 */
#include "features/sale/data/datasources/sale_period_reader.h"

#include "database/schema/column_storage.h"
#include "database/search/sale_period_sql.h"
#include "eventually.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

// The sales table of a till, filled directly, read one period at a time.
class SalePeriodReaderTest : public test::PosSyncTest {
protected:
    // The reader takes the database that the base fixture provides, so the base set-up comes
    // first.
    void SetUp() override {
        PosSyncTest::SetUp();
        reader = std::make_shared<SalePeriodReader>(db);
    }

    // The result is dereferenced unchecked, so the fields must form a real date and time. Noon as
    // the default keeps a sale well away from the edges of its day.
    static DateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
        return *DateTime::fromFields(y, m, d, h, min, s);
    }

    // Writes by upsert, so a second call with the same id rewrites that sale, and it waits for the
    // write to finish before it returns. The sale number is built from the id, which gives a sale
    // without a customer a text to be found by.
    void addSale(const std::string& localId, DateTime soldAt, std::int64_t grandTotalMinor,
                 const std::string& storeId = "MAIN", std::optional<std::string> customer = std::nullopt) {
        PosSaleRecord sale;
        sale.localId = localId;
        sale.localSaleNumber = "SALE-" + localId;
        sale.storeId = storeId;
        sale.grandTotalMinor = grandTotalMinor;
        sale.customerName = std::move(customer);
        sale.soldAt = soldAt;
        runTask(db->serializedWrite(
            [&](SqlConnection& c) { tables.posSaleEntries().upsert(c, saleToCompanion(sale, soldAt)); }));
    }

    // The start is included and the end is not: midnight on 1 June belongs to the period, midnight
    // on 1 July does not.
    SalePeriodQuery june(std::string search = {}) const {
        return SalePeriodQuery{"MAIN", local(2026, 6, 1, 0, 0), local(2026, 7, 1, 0, 0), std::move(search)};
    }

    std::vector<std::string> idsOf(const SalePeriodPage& page) {
        std::vector<std::string> ids;
        for (const PosSaleRecord& sale : page.sales) {
            ids.push_back(sale.localId);
        }
        return ids;
    }

    std::shared_ptr<SalePeriodReader> reader;
};

TEST_F(SalePeriodReaderTest, APeriodIsCountedAndSummedByTheDatabaseAndReadNewestFirst) {
    // Sale a lies exactly on the start and c on the last second inside; the sales before and after
    // lie one second out on either side.
    addSale("a", local(2026, 6, 1, 0, 0, 0), 1999);
    addSale("b", local(2026, 6, 15), 1);
    addSale("c", local(2026, 6, 30, 23, 59, 59), 10'000);
    addSale("before", local(2026, 5, 31, 23, 59, 59), 500);
    addSale("after", local(2026, 7, 1, 0, 0, 0), 700);
    addSale("other-store", local(2026, 6, 15), 900, "OTHER");

    const SalePeriodSummary summary = runTask(reader->summary(june()));
    EXPECT_EQ(summary.count, 3);
    // 1999 + 1 + 10000 = 12000, without the 500, 700 and 900 of the sales outside the period or
    // store.
    EXPECT_EQ(summary.grandTotalMinor, 12'000);
    const SalePeriodPage page = runTask(reader->page(june(), std::nullopt, 10));
    EXPECT_EQ(idsOf(page), (std::vector<std::string>{"c", "b", "a"}));
    // Three sales fit in a page of ten, so there is no cursor for a next one.
    EXPECT_FALSE(page.next);
}

TEST_F(SalePeriodReaderTest, PagesFollowOneAnotherWithoutGapsOrRepeatsAcrossSalesOfOneSecond) {
    // Seven sales in the same second and three others: pages of three must still give each once.
    std::set<std::string> expected;
    for (int i = 0; i < 7; ++i) {
        const std::string id = "same-" + std::to_string(i);
        // With one sale time for seven sales, a cursor holding the time alone would skip or repeat
        // some of them at a page break. The order needs the id as a second key.
        addSale(id, local(2026, 6, 10, 9, 0, 0), 100);
        expected.insert(id);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string id = "day-" + std::to_string(i);
        // These fall on 11, 12 and 13 June, so day-2 is the newest and must come first.
        addSale(id, local(2026, 6, 11 + i), 100);
        expected.insert(id);
    }
    std::vector<std::string> seen;
    std::optional<SalePageCursor> cursor;
    int pages = 0;
    do {
        const SalePeriodPage page = runTask(reader->page(june(), cursor, 3));
        for (const std::string& id : idsOf(page)) {
            seen.push_back(id);
        }
        cursor = page.next;
        // Ten sales in threes need four full or part pages. The limit stops the loop if the cursor
        // should never run out.
        ASSERT_LT(++pages, 10);
    } while (cursor);
    // The number read shows repeats, and the set compared next shows gaps; either check alone
    // could miss the other fault.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), expected);
    EXPECT_EQ(seen.front(), "day-2");
}

TEST_F(SalePeriodReaderTest, TheSearchNarrowsTheCountTheTotalAndThePagesAlike) {
    addSale("a", local(2026, 6, 2), 1000, "MAIN", std::string("Grace Banda"));
    addSale("b", local(2026, 6, 3), 2000, "MAIN", std::string("Peter Phiri"));
    addSale("c", local(2026, 6, 4), 4000);

    // Spaces around the text and its case do not count, so this finds the one customer whose name
    // holds the word.
    const SalePeriodSummary summary = runTask(reader->summary(june("  GRACE ")));
    EXPECT_EQ(summary.count, 1);
    EXPECT_EQ(summary.grandTotalMinor, 1000);
    // Sale c has no customer, so it can be found here only through its number, SALE-c.
    EXPECT_EQ(idsOf(runTask(reader->page(june("sale-c"), std::nullopt, 10))),
              (std::vector<std::string>{"c"}));
    // Text that reads as SQL is only text.
    EXPECT_EQ(runTask(reader->summary(june("' OR 1=1 --"))).count, 0);
}

TEST_F(SalePeriodReaderTest, ThePeriodReadUsesTheStoreAndSaleTimeIndex) {
    std::string plan;
    runTask(db->read([&](SqlConnection& c) {
        // The statement is written out here and not taken from the reader, so a change to the
        // reader's SQL has to be repeated here for the test to keep its meaning.
        SqlStatement statement = c.prepare(
            "EXPLAIN QUERY PLAN SELECT local_id FROM pos_sale_entries WHERE store_id = ? AND sold_at >= ? "
            "AND sold_at < ? ORDER BY sold_at DESC, local_id DESC LIMIT 50");
        // EXPLAIN QUERY PLAN does not run the query, so the bound times can be arbitrary.
        statement.bindAll(std::string("MAIN"), std::int64_t(0), std::int64_t(1));
        while (statement.step()) {
            // The fourth column of the plan holds its readable text, one row for each step.
            plan += statement.columnText(3) + "\n";
        }
        return 0;
    }));
    EXPECT_NE(plan.find("idx_pos_sales_period"), std::string::npos) << plan;
    // SQLite names a temporary B-tree when it has to sort by itself. Its absence means that the
    // index already gives the rows newest first, so a page can stop at its limit.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;

    // Counting, summing and counting by sync status never visits the rows themselves.
    plan.clear();
    runTask(db->read([&](SqlConnection& c) {
        SqlStatement statement = c.prepare(
            "EXPLAIN QUERY PLAN SELECT COUNT(*), COALESCE(SUM(CAST(ROUND(grand_total * 100) AS INTEGER)), "
            "0), "
            "COALESCE(SUM(sync_status = 'synced'), 0), COALESCE(SUM(sync_status = 'pending_sync'), 0) "
            "FROM pos_sale_entries WHERE store_id = ? AND sold_at >= ? AND sold_at < ?");
        statement.bindAll(std::string("MAIN"), std::int64_t(0), std::int64_t(1));
        while (statement.step()) {
            plan += statement.columnText(3) + "\n";
        }
        return 0;
    }));
    // COVERING means that the index holds all the columns the query needs. Adding a column to this
    // query that the index lacks would lose that.
    EXPECT_NE(plan.find("COVERING INDEX idx_pos_sales_period"), std::string::npos) << plan;

    // The searched summary's texts, amounts and statuses are read from the index alone, unsorted.
    plan.clear();
    runTask(db->read([&](SqlConnection& c) {
        // The search text is put in as the shared expression itself, so the plan is judged for the
        // same text that a search reads.
        SqlStatement statement = c.prepare(
            "EXPLAIN QUERY PLAN SELECT rowid, sold_at, CAST(ROUND(grand_total * 100) AS INTEGER), (CASE "
            "sync_status WHEN 'synced' THEN 1 WHEN 'pending_sync' THEN 2 ELSE 0 END), store_id, " +
            std::string(db::salePeriodSearchText()) + " FROM pos_sale_entries WHERE store_id = ?");
        statement.bindAll(std::string("MAIN"));
        while (statement.step()) {
            plan += statement.columnText(3) + "\n";
        }
        return 0;
    }));
    EXPECT_NE(plan.find("COVERING INDEX idx_pos_sales_period"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

// Unsearched counts come from day totals kept by triggers: after inserts, upserts, moves across
// days and stores, status and total changes and deletes they agree with a count of the sales
// themselves, for whole and part days; a file whose triggers are gone has its totals rebuilt.
TEST_F(SalePeriodReaderTest, DayTotalsFollowEveryWriteAndAreRebuiltForAFileWithoutTheirTriggers) {
    // The hours lie close to midnight on both sides, where a sale put into the wrong day would
    // show.
    const int hours[] = {0, 1, 11, 22, 23};
    // As 12 and 5 have no common factor, the 60 sales give each of the 12 days one sale at each of
    // the five hours. Each seventh goes to the other store.
    for (int i = 0; i < 60; ++i) {
        addSale("d" + std::to_string(i), local(2026, 6, 1 + i % 12, hours[i % 5], (i * 7) % 60, i % 60),
                100 + 37 * i, i % 7 == 0 ? "OTHER" : "MAIN");
    }
    runTask(db->serializedWrite([](SqlConnection& c) {
        // Raw SQL goes past the repository code, so the day totals can follow these changes only
        // through the triggers. substr drops the leading d to get the number.
        c.exec(
            "UPDATE pos_sale_entries SET sync_status = 'synced' WHERE CAST(substr(local_id, 2) AS INTEGER) % "
            "3 = 0");
        // A conflict is in the count but is neither synced nor pending. Some sales, such as d6,
        // were set to synced just before and have to leave that class again.
        c.exec(
            "UPDATE pos_sale_entries SET sync_status = 'conflict' WHERE CAST(substr(local_id, 2) AS INTEGER) "
            "% 5 = 1");
        // This leaves half a minor unit over: d4 goes from 2.48 to 2.735. The kept totals must
        // therefore round each sale on its own, as the check does, and not round a sum.
        c.exec(
            "UPDATE pos_sale_entries SET grand_total = grand_total + 0.255 WHERE local_id IN ('d4', 'd9')");
        // Sale 14 is a multiple of 7, so it starts in the other store and its amount has to move
        // between the two stores' totals.
        c.exec("UPDATE pos_sale_entries SET store_id = 'MAIN' WHERE local_id = 'd14'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id IN ('d2', 'd21', 'd40')");
    }));
    addSale("d10", local(2026, 6, 9, 3, 0, 0), 999);  // the same sale moved to another day and total
    // Moves d11 from 12 June to the last second of May, just outside the June period.
    addSale("d11", local(2026, 5, 31, 23, 59, 59), 5);

    // The yardstick: it counts the sales rows directly and does not touch the day totals. The
    // database is a parameter because the file is opened several times below.
    const auto counted = [&](const std::shared_ptr<AppDatabase>& database, const SalePeriodQuery& q) {
        return runTask(database->read([&](SqlConnection& c) {
            SqlStatement statement = c.prepare(
                "SELECT COUNT(*), COALESCE(SUM(CAST(ROUND(grand_total * 100) AS INTEGER)), 0), "
                "COALESCE(SUM(sync_status = 'synced'), 0), COALESCE(SUM(sync_status = 'pending_sync'), 0) "
                "FROM pos_sale_entries WHERE store_id = ? AND sold_at >= ? AND sold_at < ?");
            statement.bindAll(q.storeId, db::dateTimeToStoredSeconds(q.start),
                              db::dateTimeToStoredSeconds(q.end));
            // An aggregate without GROUP BY gives one row even when nothing matches, so a single
            // step is enough. COALESCE turns the null sum of such an empty period into 0.
            statement.step();
            return SalePeriodSummary{statement.columnInt64(0), statement.columnInt64(1),
                                     statement.columnInt64(2), statement.columnInt64(3)};
        }));
    };
    // Whole days can be answered from day totals, but part days need the sales at their edges. So
    // there are periods that cut days at both ends, one that lies within a single day, and a very
    // wide one. The last starts and ends at the same moment and must count nothing.
    const std::vector<SalePeriodQuery> periods = {
        june(),
        {"MAIN", local(2026, 6, 3, 13, 0), local(2026, 6, 7, 2, 0)},
        {"MAIN", local(2026, 6, 5, 0, 0), local(2026, 6, 6, 0, 0)},
        {"MAIN", local(2026, 6, 5, 22, 30), local(2026, 6, 5, 23, 30)},
        {"OTHER", local(2026, 5, 1, 0, 0), local(2026, 8, 1, 0, 0)},
        {"MAIN", DateTime::fromMillisecondsSinceEpoch(-2208988800000, true),
         DateTime::fromMillisecondsSinceEpoch(253402300799000, true)},
        {"MAIN", local(2026, 6, 4), local(2026, 6, 4)},
    };
    // Compares field by field, so a failure tells which figure drifted, and prints the start of
    // the period it was in.
    const auto agree = [&](const std::shared_ptr<AppDatabase>& database, SalePeriodReader& periodReader) {
        for (const SalePeriodQuery& period : periods) {
            const SalePeriodSummary expected = counted(database, period);
            const SalePeriodSummary summary = runTask(periodReader.summary(period));
            EXPECT_EQ(summary.count, expected.count) << period.start.toIso8601String();
            EXPECT_EQ(summary.grandTotalMinor, expected.grandTotalMinor) << period.start.toIso8601String();
            EXPECT_EQ(summary.syncedCount, expected.syncedCount) << period.start.toIso8601String();
            EXPECT_EQ(summary.pendingSyncCount, expected.pendingSyncCount) << period.start.toIso8601String();
        }
    };
    agree(db, *reader);
    // Guards against an agreement of zeros. The wide period is found by its position in the list
    // and holds 50 sales of the main store at this point.
    EXPECT_GT(counted(db, periods[5]).count, 40);

    // An older build wrote sales without the triggers (and left a total that is wrong).
    {
        // The plain connection is limited to this block, so it is gone before the file is opened
        // again.
        SqlConnection raw = file->connect();
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_day_insert");
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_day_update");
        // The insert trigger has just been dropped, so the day totals know nothing of this sale.
        raw.exec(
            "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, sync_status, "
            "sale_json, sold_at, created_at) VALUES ('late', 'SALE-late', 'MAIN', 12.5, 'synced', '{}', "
            "1781000000, 1781000000)");
        // Each day total is now 9 too high as well. Adding the sale that was missed would not be
        // enough; the totals have to be computed anew from the sales.
        raw.exec("UPDATE pos_sale_counts SET sale_count = sale_count + 9 WHERE kind = 1");
    }
    // The rebuild belongs to opening the file, so it must have happened before the first summary
    // is read.
    const std::shared_ptr<AppDatabase> reopened = file->open();
    SalePeriodReader reopenedReader(reopened);
    agree(reopened, reopenedReader);
    // Shows that the rebuild also brought the triggers back: both changes reach the totals only
    // through them.
    runTask(reopened->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_sale_entries SET sync_status = 'pending_sync' WHERE local_id = 'late'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id = 'd3'");
    }));
    agree(reopened, reopenedReader);

    // Opened again with its triggers in place, the file keeps the totals they kept.
    runTask(reopened->close());
    const std::shared_ptr<AppDatabase> again = file->open();
    SalePeriodReader againReader(again);
    agree(again, againReader);

    // An older build kept the day totals in a table of their own, by triggers of their own (here
    // counting every sale twice), and wrote sales the shared counts never saw.
    runTask(again->close());
    {
        SqlConnection raw = file->connect();
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_day_insert");
        // Takes away the day totals, so nothing but the sales is left to rebuild them from.
        raw.exec("DELETE FROM pos_sale_counts WHERE kind = 1");
        raw.exec(
            "CREATE TABLE pos_sale_day_totals (store_id TEXT NOT NULL, day INTEGER NOT NULL, sync_class "
            "INTEGER NOT NULL, sale_count INTEGER NOT NULL, total_minor INTEGER NOT NULL, PRIMARY KEY "
            "(store_id, day, sync_class)) WITHOUT ROWID");
        // Adds one to each day total at every insert. There are none right now, so it has no
        // effect on the next sale, but if it outlived the rebuild, a later insert would be counted
        // more than once.
        raw.exec(
            "CREATE TRIGGER trg_pos_sale_day_totals_insert AFTER INSERT ON pos_sale_entries BEGIN UPDATE "
            "pos_sale_counts SET sale_count = sale_count + 1 WHERE kind = 1; END");
        raw.exec(
            "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, sync_status, "
            "sale_json, sold_at, created_at) VALUES ('older', 'SALE-older', 'MAIN', 3.5, 'pending_sync', "
            "'{}', "
            "1781100000, 1781100000)");
    }
    const std::shared_ptr<AppDatabase> upgraded = file->open();
    SalePeriodReader upgradedReader(upgraded);
    agree(upgraded, upgradedReader);
    // The update tests the restored totals and the insert tests that the old trigger is gone; with
    // it still there, the sale called newer would raise several days at once.
    runTask(upgraded->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_sale_entries SET sync_status = 'synced' WHERE local_id = 'older'");
        c.exec(
            "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, sync_status, "
            "sale_json, sold_at, created_at) VALUES ('newer', 'SALE-newer', 'MAIN', 2.5, 'pending_sync', "
            "'{}', "
            "1781200000, 1781200000)");
    }));
    agree(upgraded, upgradedReader);
    // The pattern matches the old table as well as its trigger, so 0 means that both have been
    // removed.
    EXPECT_EQ(runTask(upgraded->read([](SqlConnection& c) {
                  return c.queryValue<std::int64_t>(
                      "SELECT count(*) FROM sqlite_master WHERE name LIKE '%pos_sale_day_totals%'");
              })),
              0);
}

// A searched summary counts from the sales' search texts kept between reads: after every kind of
// write (new sales, status, total, name and number changes, a move to another store, deletes) it
// agrees with a count of the sales themselves, for each text and period.
TEST_F(SalePeriodReaderTest, ASearchedSummaryFollowsEveryWriteOfTheSales) {
    const char* names[] = {"Grace Banda", "Peter Phiri", "Grace Mwale"};
    // Each ninth sale goes to the other store and each fourth has no customer, so it can match by
    // its number only. The totals all differ, so a wrong sale in the result shows in the sum even
    // when the count is right.
    for (int i = 0; i < 40; ++i) {
        addSale("g" + std::to_string(i), local(2026, 6, 1 + i % 20, 9 + i % 10), 100 + 13 * i,
                i % 9 == 0 ? "OTHER" : "MAIN",
                i % 4 == 3 ? std::nullopt : std::optional<std::string>(names[i % 3]));
    }
    // instr compares case and spaces as they are, so the needle has to come here already trimmed
    // and in lower case.
    const auto counted = [&](const SalePeriodQuery& q, const std::string& needle) {
        return runTask(db->read([&](SqlConnection& c) {
            SqlStatement statement = c.prepare(
                "SELECT COUNT(*), COALESCE(SUM(CAST(ROUND(grand_total * 100) AS INTEGER)), 0), "
                "COALESCE(SUM(sync_status = 'synced'), 0), COALESCE(SUM(sync_status = 'pending_sync'), 0) "
                "FROM pos_sale_entries WHERE store_id = ? AND sold_at >= ? AND sold_at < ? AND instr(" +
                std::string(db::salePeriodSearchText()) + ", ?) > 0");
            statement.bindAll(q.storeId, db::dateTimeToStoredSeconds(q.start),
                              db::dateTimeToStoredSeconds(q.end), needle);
            statement.step();
            return SalePeriodSummary{statement.columnInt64(0), statement.columnInt64(1),
                                     statement.columnInt64(2), statement.columnInt64(3)};
        }));
    };
    // The query holds the text as a cashier might type it, the needle what it should be reduced
    // to.
    struct Case {
        SalePeriodQuery query;
        std::string needle;
    };
    // Matching is by part of a text: sale-g1 also finds g10 to g19. The single letter a is in
    // every sale number, so that case counts the whole period, while nobody matches none.
    const std::vector<Case> cases = {
        {june("grace"), "grace"},
        {june(" GRACE b"), "grace b"},
        {june("sale-g1"), "sale-g1"},
        {june("phiri"), "phiri"},
        {june("nobody"), "nobody"},
        {{"MAIN", local(2026, 6, 5, 0, 0), local(2026, 6, 9, 13, 0), "a"}, "a"},
        {{"OTHER", local(2026, 5, 1, 0, 0), local(2026, 8, 1, 0, 0), "grace"}, "grace"},
    };
    // The same with the texts read seven index entries per step.
    const auto sliced = std::make_shared<SalePeriodReader>(db, 7);
    // Both readers live through all the steps, so the texts they keep from earlier reads must
    // follow the writes. The step name in the message tells after which kind of write they went
    // wrong.
    const auto agree = [&](const char* step) {
        for (const Case& c : cases) {
            const SalePeriodSummary expected = counted(c.query, c.needle);
            for (SalePeriodReader* r : {reader.get(), sliced.get()}) {
                const SalePeriodSummary summary = runTask(r->summary(c.query));
                EXPECT_EQ(summary, expected) << step << ": " << c.query.search << " in " << c.query.storeId
                                             << " counted " << summary.count << ", expected "
                                             << expected.count << (r == sliced.get() ? " (sliced)" : "");
            }
        }
    };
    // This read comes before the writes on purpose. Without it the next call would be a first
    // read, which has nothing kept that could be out of date.
    agree("first read");
    // Makes sure that the search has matches to lose or gain in the steps below.
    EXPECT_GT(counted(june("grace"), "grace").count, 10);

    addSale("g100", local(2026, 6, 3), 777, "MAIN", std::string("Grace Newcomer"));
    agree("a new sale");
    runTask(db->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_sale_entries SET sync_status = 'synced' WHERE local_id IN ('g1', 'g2', 'g100')");
        c.exec("UPDATE pos_sale_entries SET sync_status = 'pending_sync' WHERE local_id = 'g4'");
    }));
    agree("statuses");
    runTask(db->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_sale_entries SET grand_total = grand_total + 0.255 WHERE local_id = 'g5'");
        // Sale g7 had no customer and now enters the matches for grace; g6 in the next statement
        // loses its name and leaves them. Sale g11 has no customer either and comes in through its
        // invoice number alone.
        c.exec("UPDATE pos_sale_entries SET customer_name = 'Peter Grace' WHERE local_id = 'g7'");
        c.exec("UPDATE pos_sale_entries SET customer_name = NULL WHERE local_id = 'g6'");
        c.exec("UPDATE pos_sale_entries SET invoice_number = 'INV-GRACE' WHERE local_id = 'g11'");
    }));
    agree("totals, names and numbers");
    runTask(db->serializedWrite([](SqlConnection& c) {
        // Of two matches for grace, g8 leaves the main store and g9 comes into it, so both stores'
        // counts change.
        c.exec("UPDATE pos_sale_entries SET store_id = 'OTHER' WHERE local_id = 'g8'");
        c.exec("UPDATE pos_sale_entries SET store_id = 'MAIN' WHERE local_id = 'g9'");
        // Sale times are stored in seconds, so this moves g10 by 40 days, from 11 June to 21 July
        // and out of the June cases.
        c.exec("UPDATE pos_sale_entries SET sold_at = sold_at + 40 * 86400 WHERE local_id = 'g10'");
    }));
    agree("moves");
    runTask(db->serializedWrite([](SqlConnection& c) {
        // g100 was added after the first read, so a text that came in with a later write must be
        // dropped as well.
        c.exec("DELETE FROM pos_sale_entries WHERE local_id IN ('g12', 'g13', 'g100')");
    }));
    agree("deletes");
    // No summary is asked for in between, so the readers have thirty separate writes to catch up
    // with at once.
    for (int i = 0; i < 30; ++i) {
        addSale("g" + std::to_string(200 + i), local(2026, 6, 10, 8, i), 50, "MAIN",
                std::string(names[i % 3]));
    }
    agree("many new sales one write at a time");

    // Writes that land between the slices of a first read are counted too.
    const auto fresh = std::make_shared<SalePeriodReader>(db, 5);
    // The task is made before the write and waited for after it. With five entries to a slice, the
    // read has several gaps in which the write can land.
    auto counting = fresh->summary(june("grace"));
    auto writing = db->serializedWrite([](SqlConnection& c) {
        // g3 becomes a match and g200 stops being one. g201 belongs to another customer, so its
        // new status must not show in this search's synced count.
        c.exec("UPDATE pos_sale_entries SET customer_name = 'Grace Late' WHERE local_id = 'g3'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id = 'g200'");
        c.exec("UPDATE pos_sale_entries SET sync_status = 'synced' WHERE local_id = 'g201'");
    });
    // The write is finished first, so the expected count below sees it, whichever side of the
    // comparison is evaluated first.
    runTask(std::move(writing));
    EXPECT_EQ(runTask(std::move(counting)), counted(june("grace"), "grace"));
    const auto freshAgain = std::make_shared<SalePeriodReader>(db, 5);
    auto countingAgain = freshAgain->summary(june("grace"));
    addSale("g300", local(2026, 6, 2), 333, "MAIN", std::string("Grace Between"));
    EXPECT_EQ(runTask(std::move(countingAgain)), counted(june("grace"), "grace"));
}

// The documents page's search also finds sales by their status and sync status, which the period
// index does not hold: whether a text can match them is known from the texts the triggers keep.
// After every kind of write, and for a file that lacked the triggers, a search's pages list the
// sales a test of each row's texts lists.
TEST_F(SalePeriodReaderTest, ASearchOfTheStatusesFindsTheSalesEachRowsTextsHoldAfterEveryWrite) {
    // Each third customer name contains the word refund, so that search has to find sales by name
    // and by status together.
    for (int i = 0; i < 30; ++i) {
        addSale("h" + std::to_string(i), local(2026, 6, 1 + i % 25, 10), 100 + i,
                i % 7 == 0 ? "OTHER" : "MAIN",
                i % 3 == 0 ? std::optional<std::string>("Refund Desk") : std::nullopt);
    }
    runTask(db->serializedWrite([](SqlConnection& c) {
        // These two have no customer name, so refunded finds them by status alone, and the capital
        // letter checks that case is ignored there too.
        c.exec("UPDATE pos_sale_entries SET status = 'Refunded' WHERE local_id IN ('h4', 'h8')");
        c.exec(
            "UPDATE pos_sale_entries SET sync_status = 'synced' WHERE CAST(substr(local_id, 2) AS INTEGER) % "
            "2 = 0");
    }));
    // Reads the pages of one search to their end, compares them with a test of each row in the
    // same order, and returns how many were found. Pages of four make the cursor work under a
    // search as well.
    const auto listed = [&](const std::shared_ptr<AppDatabase>& database, SalePeriodReader& r,
                            const std::string& search) {
        SalePeriodQuery query = june(search);
        query.searchStatuses = true;
        std::vector<std::string> ids;
        std::optional<SalePageCursor> cursor;
        do {
            const SalePeriodPage page = runTask(r.page(query, cursor, 4));
            for (const std::string& id : idsOf(page)) {
                ids.push_back(id);
            }
            cursor = page.next;
        } while (cursor);
        // This query has no limits on the time, although the pages cover June only. The two agree
        // as long as the main store's sales in this test all lie in June.
        const std::vector<std::string> expected = runTask(database->read([&](SqlConnection& c) {
            SqlStatement rows = c.prepare(
                "SELECT local_id, " + std::string(db::salePeriodSearchText()) +
                ", lower(status || ' ' || sync_status) FROM pos_sale_entries WHERE store_id = 'MAIN' "
                "ORDER BY sold_at DESC, local_id DESC");
            std::string needle = QString::fromStdString(search).trimmed().toLower().toStdString();
            std::vector<std::string> out;
            while (rows.step()) {
                // Status and sync status are joined by a space, so a text may reach from one into
                // the other. The join is null if either part is null, hence the check before it is
                // read.
                if (rows.columnText(1).find(needle) != std::string::npos ||
                    (!rows.isNull(2) && rows.columnText(2).find(needle) != std::string::npos)) {
                    out.push_back(rows.columnText(0));
                }
            }
            return out;
        }));
        EXPECT_EQ(ids, expected) << search;
        return ids.size();
    };
    // Together these cover spaces and capitals, a text that runs across both statuses (completed
    // p), a sale number, a customer name alone and a text that matches nothing.
    const std::vector<std::string> searches{"refund",      " REFUNDED ", "pending", "synced",
                                            "completed p", "h1",         "desk",    "nothing"};
    // The sum of the matches is returned so that the caller can rule out searches that agree
    // merely because they find nothing.
    const auto agree = [&](const std::shared_ptr<AppDatabase>& database, SalePeriodReader& r) {
        std::size_t found = 0;
        for (const std::string& search : searches) {
            found += listed(database, r, search);
        }
        return found;
    };
    EXPECT_GT(agree(db, *reader), 30u);
    // Statuses changed, a sale moved to another store and back, sales gone, sales added.
    runTask(db->serializedWrite([](SqlConnection& c) {
        // h4 is voided here and h8 is deleted below. They were the two refunded sales, so the text
        // refunded must stop matching, which the check for 0 confirms.
        c.exec("UPDATE pos_sale_entries SET status = 'voided' WHERE local_id = 'h4'");
        c.exec("UPDATE pos_sale_entries SET sync_status = 'failed' WHERE local_id IN ('h5', 'h6')");
        c.exec("UPDATE pos_sale_entries SET store_id = 'OTHER' WHERE local_id = 'h9'");
        c.exec("UPDATE pos_sale_entries SET store_id = 'MAIN' WHERE local_id = 'h7'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id IN ('h8', 'h10')");
    }));
    // 28 June is later than the other sales but still inside the period, as the comparison needs.
    addSale("late", local(2026, 6, 28), 5);
    agree(db, *reader);
    EXPECT_EQ(listed(db, *reader, "refunded"), 0u);

    // An older build wrote statuses without the triggers.
    {
        SqlConnection raw = file->connect();
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_status_insert");
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_status_update");
        // Written without the triggers, so the kept status texts do not know that a refunded sale
        // exists again.
        raw.exec("UPDATE pos_sale_entries SET status = 'refunded' WHERE local_id = 'h2'");
        // The opposite gap: h4 is still voided, but the kept text that says so is removed. A
        // search that relied on it would wrongly find nothing.
        raw.exec("DELETE FROM pos_sale_counts WHERE kind = 2 AND key_1 LIKE 'voided%'");
    }
    const std::shared_ptr<AppDatabase> reopened = file->open();
    SalePeriodReader reopenedReader(reopened);
    agree(reopened, reopenedReader);
    // h2 is the one refunded sale and h4 the one voided sale, each known again only if opening the
    // file rebuilt the status texts.
    EXPECT_EQ(listed(reopened, reopenedReader, "refunded"), 1u);
    EXPECT_EQ(listed(reopened, reopenedReader, "voided"), 1u);
}

TEST_F(SalePeriodReaderTest, TheListModelReadsAgainAfterASaleIsWrittenAndPagesAsTheViewAsks) {
    // The index is used as the second of the sale time, so it stays within one minute only while
    // kPageSize + 5 is at most 60. Five more than a page makes a short second one.
    for (int i = 0; i < SalePeriodListModel::kPageSize + 5; ++i) {
        addSale("s" + std::to_string(100 + i), local(2026, 6, 5, 8, 0, i), 100);
    }
    SalePeriodListModel model(reader);
    model.setQuery(june());
    // Loading is already reported when setQuery returns, before the first page is there.
    EXPECT_TRUE(model.isLoading());
    // The rows and the count have flags of their own, so both have to settle before either is
    // checked.
    ASSERT_EVENTUALLY(!model.isLoading() && !model.isCounting());
    // The summary covers the whole period at once, while the rows grow page by page.
    EXPECT_EQ(model.summary().count, SalePeriodListModel::kPageSize + 5);
    EXPECT_EQ(model.rowCount(), SalePeriodListModel::kPageSize);
    // A view asks in this way when it is scrolled to the end; the empty index stands for the top
    // level of the model.
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    ASSERT_EVENTUALLY(model.rowCount() == SalePeriodListModel::kPageSize + 5);
    EXPECT_FALSE(model.canFetchMore({}));

    // A checkout elsewhere writes a row: the list follows without being asked.
    addSale("newest", local(2026, 6, 20), 5000);
    ASSERT_EVENTUALLY(model.summary().count == SalePeriodListModel::kPageSize + 6);
    EXPECT_EQ(model.sale(0).localId, "newest");
    // The older sales are 100 each and the new one is 5000.
    EXPECT_EQ(model.summary().grandTotalMinor, (SalePeriodListModel::kPageSize + 5) * 100 + 5000);

    // Without a query the rows go at once and nothing is read, so there is nothing to wait for.
    model.setQuery(std::nullopt);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.isLoading());
}

}  // namespace
}  // namespace nelvo
