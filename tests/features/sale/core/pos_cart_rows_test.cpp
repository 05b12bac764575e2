/*
 * Checks how a sale cart is split into a header row and one row per line in a real database file,
 * and how it is put back together. The fixture's store turns a cart into its stored form, with a
 * text cache kept for the whole test, and writes it in a serialized write; load reads the rows and
 * rebuilds the cart. Expected lines go through linesAsStored where the stored form was written,
 * and are compared as they are where toJson text was. The last test builds a file of the older
 * schema by hand and opens it to run the upgrade.
 */
#include "features/sale/data/datasources/pos_cart_rows.h"

#include "database/core/table_registry.h"
#include "database/schema/app_database_base.h"

#include "cart_fixtures.h"
#include "run_task.h"
#include "stored_lines.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace nelvo {
namespace {

class PosCartRowsTest : public test::TempDirTest {
protected:
    void SetUp() override {
        // The base class goes first, since path() belongs to its temporary directory; the file and
        // then the database are opened from that path.
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
    }

    // The form is built before the write starts, so the write itself only compares and stores
    // rows. Sharing texts_ between calls matters: what the cache remembers from one save is in
    // play at the next, even when that save failed.
    void store(const PosCart& cart) {
        const StoredCartForm form = storedCartForm(cart, now, &texts_);
        test::runTask(db_->serializedWrite([&](SqlConnection& c) { writeStoredCart(c, tables_, form); }));
    }
    // Gives nullopt when no cart is stored under the id, which is how the tests tell a deleted
    // cart from an empty one.
    std::optional<StoredCartRows> rows(const std::string& id) {
        return test::runTask(db_->read([&](SqlConnection& c) { return readStoredCartRows(c, tables_, id); }));
    }
    PosCart load(const std::string& id) {
        const auto stored = rows(id);
        EXPECT_TRUE(stored.has_value());
        // A missing cart has already been recorded as a failure above; the empty cart returned
        // here lets the test go on without reading an empty optional.
        return stored ? cartFromRows(*stored) : PosCart{};
    }
    std::int64_t lineRowCount() {
        return test::runTask(
            db_->read([&](SqlConnection& c) { return tables_.posCartLineEntries().count(c); }));
    }

    // The 750 milliseconds are there to be lost: a stored time that kept them would not equal the
    // expected whole second.
    DateTime now = *DateTime::fromFields(2025, 3, 1, 10, 15, 42, 750);
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    db::AppDatabaseBase tables_;
    CartLinesTextCache texts_;
};

TEST_F(PosCartRowsTest, ACartStoredAgainReplacesEveryColumnAndLosesTheCheckoutOnlyFields) {
    PosCart full = test::fullCart();
    // Without a time of its own the cart takes the time of the write, so the value read back can
    // be compared with now.
    full.updatedAt.reset();
    store(full);
    PosCart read = load(full.id);
    EXPECT_EQ(read.customer, full.customer);
    EXPECT_EQ(read.lines, test::linesAsStored(full.lines));
    EXPECT_EQ(read.fees, full.fees);
    EXPECT_EQ(read.totals, full.totals);
    EXPECT_FALSE(read.vat5Certificate);
    EXPECT_FALSE(read.buyerAuthorizationCode);
    // Whole seconds of the time of the write.
    EXPECT_EQ(read.updatedAt->millisecondsSinceEpoch(), now.millisecondsSinceEpoch() - 750);

    // The same id is saved again with its optional fields empty. A write that skipped absent
    // values would leave the first save's customer, discount and note in the row.
    PosCart bare = full;
    bare.customer.reset();
    bare.orderDiscount.reset();
    bare.note.reset();
    bare.totals.reset();
    store(bare);
    read = load(full.id);
    EXPECT_FALSE(read.customer);
    EXPECT_FALSE(read.orderDiscount);
    EXPECT_FALSE(read.note);
    // Absent totals do not read back as absent: they come back as a default CartTotals.
    EXPECT_EQ(read.totals, CartTotals{});
}

// Nulls outside the free-form maps of the fixture's records.
bool holdsNullMember(const Json& value) {
    // Only members of objects count. A null standing directly in an array is not reported, because
    // the recursive call on it finds neither an object nor an array and returns false.
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Skipped at any depth, along with everything beneath them, since nulls there are data
            // and must survive the save.
            if (key == "attributes" || key == "metadata") {
                continue;
            }
            if (member.is_null() || holdsNullMember(member)) {
                return true;
            }
        }
    }
    if (value.is_array()) {
        for (const Json& element : value) {
            if (holdsNullMember(element)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(PosCartRowsTest, LinesAreStoredWithoutNullMembersAndRowsOfTheOlderFormStillLoad) {
    PosCart cart = test::fullCart();
    CartLine& line = cart.lines.front();
    line.sku.reset();
    line.discount.reset();
    // The snapshot is nested inside the line, so clearing members here checks that nulls are
    // dropped below the top level too.
    line.productSnapshot.edit().description.reset();
    line.productSnapshot.edit().expiryDate.reset();
    // A free-form map keeps a member that is null: it is part of the value.
    line.productSnapshot.edit().units.front().metadata =
        JsonObject(Json{{"origin", nullptr}, {"grade", "A"}});
    store(cart);

    const auto stored = rows(cart.id);
    ASSERT_TRUE(stored);
    // The lines live in rows of their own, so the header keeps an empty array; lines left in both
    // places could disagree.
    EXPECT_EQ(stored->header.linesJson, "[]");
    ASSERT_EQ(stored->lineTexts.size(), 2u);
    const Json first = Json::parse(stored->lineTexts[0]);
    EXPECT_FALSE(holdsNullMember(first)) << stored->lineTexts[0];
    EXPECT_TRUE(first["productSnapshot"]["units"][0]["metadata"]["origin"].is_null());
    EXPECT_EQ(load(cart.id).lines, test::linesAsStored(cart.lines));

    // The older form wrote every member, nulls included, all lines in the header.
    Json older = Json::array();
    for (const CartLine& each : cart.lines) {
        older.push_back(each.toJson());
    }
    // Guards the check below: if toJson wrote no nulls, loading this text would prove nothing
    // about the older form.
    ASSERT_TRUE(holdsNullMember(older));
    // Built in memory from the header just read. With no line texts, the lines have to come from
    // the header's JSON.
    StoredCartRows olderRows{.header = stored->header, .lineTexts = {}};
    olderRows.header.linesJson = older.dump();
    // Compared with the cart's own lines rather than linesAsStored, because the full toJson text
    // loads back unchanged.
    EXPECT_EQ(cartFromRows(olderRows).lines, cart.lines);
}

// A cart of five plain lines, "l-0" to "l-4".
PosCart fiveLines() {
    PosCart cart;
    cart.id = "active-cart::five";
    // The first argument runs 100, 200, up to 500, so lines that change places or get mixed up do
    // not compare equal.
    for (int i = 0; i < 5; ++i) {
        cart.lines.push_back(
            test::cartLine(100 * (i + 1), 1, std::nullopt, std::nullopt, "l-" + std::to_string(i)));
    }
    return cart;
}

// What a save writes is the lines that changed, whatever the cart's length, and the cart reads back
// as it was saved after every kind of edit.
TEST_F(PosCartRowsTest, ASaveWritesOnlyTheLinesThatChangedAndTheCartReadsBackInOrder) {
    // Triggers record the key of each line row that is inserted, updated or deleted, so the test
    // sees what a save did to the table and not just its end result.
    test::runTask(db_->serializedWrite([](SqlConnection& c) {
        c.exec("CREATE TABLE touched (line_key TEXT)");
        for (const char* event : {"INSERT", "UPDATE"}) {
            c.exec(std::string("CREATE TRIGGER touched_") + event + " AFTER " + event +
                   " ON pos_cart_line_entries BEGIN INSERT INTO touched VALUES (NEW.line_key); END");
        }
        // Deletion needs a trigger of its own: SQLite gives a DELETE trigger the OLD row and no
        // NEW one.
        c.exec(
            "CREATE TRIGGER touched_DELETE AFTER DELETE ON pos_cart_line_entries BEGIN "
            "INSERT INTO touched VALUES (OLD.line_key); END");
    }));
    PosCart cart = fiveLines();
    store(cart);
    struct Edit {
        const char* name;
        void (*apply)(PosCart&);
        // A set, so a key written twice in one save counts once and the order of the writes does
        // not matter.
        std::set<std::string> touched;
    };
    // The edits build on one another. After the removal the cart is l-0, l-2, l-3, l-4, l-5, and
    // only l-1 was touched, so the lines behind the gap are not renumbered. Moving l-5 to the
    // front then leaves its own row alone and rewrites the other four, which now have to sort
    // after it.
    const std::vector<Edit> edits = {
        {"unchanged", [](PosCart&) {}, {}},
        {"quantity", [](PosCart& c) { c.lines[2].quantity += 1; }, {"l-2"}},
        {"appended",
         [](PosCart& c) { c.lines.push_back(test::cartLine(50, 1, std::nullopt, std::nullopt, "l-5")); },
         {"l-5"}},
        {"removed from the middle", [](PosCart& c) { c.lines.erase(c.lines.begin() + 1); }, {"l-1"}},
        {"last moved to the front",
         [](PosCart& c) { std::rotate(c.lines.begin(), c.lines.end() - 1, c.lines.end()); },
         {"l-0", "l-2", "l-3", "l-4"}},
        {"same id twice",
         [](PosCart& c) {
             // The copy keeps the id l-5, which is already taken as a row key, so its row is
             // expected under "l-5~". The different note shows that the two lines are not merged.
             c.lines.push_back(c.lines[0]);
             c.lines.back().note = "other";
         },
         {"l-5~"}},
        {"emptied", [](PosCart& c) { c.lines.clear(); }, {"l-5", "l-0", "l-2", "l-3", "l-4", "l-5~"}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Clears the log before the save, so the rows of the first store, or of the previous edit,
        // are not counted for this one.
        test::runTask(db_->serializedWrite([](SqlConnection& c) { c.exec("DELETE FROM touched"); }));
        edit.apply(cart);
        store(cart);
        const auto touched = test::runTask(db_->read([](SqlConnection& c) {
            std::set<std::string> keys;
            SqlStatement s = c.prepare("SELECT line_key FROM touched");
            while (s.step()) {
                keys.insert(s.get<std::string>(0));
            }
            return keys;
        }));
        EXPECT_EQ(touched, edit.touched);
        EXPECT_EQ(load(cart.id).lines, test::linesAsStored(cart.lines));
    }
    // The count covers the whole table, so a row left under any key would show here.
    EXPECT_EQ(lineRowCount(), 0);
}

// The save compares with the rows as stored: a write that failed half-way, or lines still held by
// the header, leave nothing behind.
TEST_F(PosCartRowsTest, ASaveAfterAFailedWriteOrOverTheOlderFormLeavesExactlyTheNewLines) {
    PosCart cart = fiveLines();
    store(cart);

    // One line goes and one comes, so the save has both a row to delete and a row to insert.
    PosCart failed = cart;
    failed.lines.erase(failed.lines.begin());
    failed.lines.push_back(test::cartLine(50, 1, std::nullopt, std::nullopt, "l-5"));
    test::runTask(db_->serializedWrite([](SqlConnection& c) {
        // RAISE(ABORT) makes the insert fail after the row is in place, which stands in for a
        // write that breaks off in the middle.
        c.exec(
            "CREATE TRIGGER refuse AFTER INSERT ON pos_cart_line_entries "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }));
    EXPECT_ANY_THROW(store(failed));
    // The original five lines are still there, l-0 included: whatever the failed save had done
    // before the error was rolled back with it.
    EXPECT_EQ(load(cart.id).lines, test::linesAsStored(cart.lines));
    // Has to be dropped before the next save, which inserts l-5 again and would be refused in the
    // same way.
    test::runTask(db_->serializedWrite([](SqlConnection& c) { c.exec("DROP TRIGGER refuse"); }));
    // The text cache took the failed cart's lines; the save must still write them.
    store(failed);
    EXPECT_EQ(load(cart.id).lines, test::linesAsStored(failed.lines));

    // A row of the older form: every line in the header, none in rows of their own.
    test::runTask(db_->serializedWrite([&](SqlConnection& c) {
        // Removes the line rows first. The upsert below writes just the header, and rows left
        // behind would make this a mix of both forms.
        deleteStoredCart(c, tables_, cart.id);
        Json lines = Json::array();
        for (const CartLine& line : cart.lines) {
            lines.push_back(line.toJson());
        }
        db::PosCartEntriesCompanion header = storedCartForm(cart, now).header;
        header.linesJson = lines.dump();
        tables_.posCartEntries().upsert(c, header);
    }));
    EXPECT_EQ(load(cart.id).lines, cart.lines);
    // Saving over the older form must empty the header and write the lines as rows, including
    // those the header already held unchanged.
    store(failed);
    const auto moved = rows(cart.id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->header.linesJson, "[]");
    // Five again: five lines, less l-0, plus l-5.
    EXPECT_EQ(moved->lineTexts.size(), failed.lines.size());
    EXPECT_EQ(cartFromRows(*moved).lines, test::linesAsStored(failed.lines));
}

TEST_F(PosCartRowsTest, EachStorageIdKeepsItsOwnLinesAndClearingOneLeavesTheOther) {
    PosCart first = fiveLines();
    // Both carts use the line ids l-0 and l-1, so the rows stay apart only if the storage id is
    // part of what identifies them.
    PosCart second = fiveLines();
    second.id = "active-cart::other-branch";
    second.lines.resize(2);
    // Makes the second cart's l-1 differ from the first's; otherwise reading the wrong cart's row
    // could go unnoticed.
    second.lines[1].quantity = 7;
    store(first);
    store(second);
    EXPECT_EQ(load(first.id).lines, test::linesAsStored(first.lines));
    EXPECT_EQ(load(second.id).lines, test::linesAsStored(second.lines));

    test::runTask(db_->serializedWrite([&](SqlConnection& c) { deleteStoredCart(c, tables_, first.id); }));
    EXPECT_FALSE(rows(first.id));
    EXPECT_EQ(load(second.id).lines, test::linesAsStored(second.lines));
    EXPECT_EQ(lineRowCount(), 2);
}

// A cart's line rows are found by the range of their key, which starts with the cart id: ids that
// begin with another cart's id, or hold the characters around the key's separator, keep apart.
TEST_F(PosCartRowsTest, CartsWhoseIdsBeginAlikeReadAndClearOnlyTheirOwnLines) {
    // In ASCII the characters 9, : and ; follow one another, so "a9", "a:" and "a;" sort side by
    // side and a range that is one character too wide would take in a neighbour.
    const std::vector<std::string> ids = {"a", "a:", "a;", "a:b", "b", "a9"};
    std::vector<PosCart> carts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        PosCart cart = fiveLines();
        cart.id = ids[i];
        // Gives the six carts 1, 2, 3, 4, 5 and 1 lines, so a row too many or too few changes the
        // result.
        cart.lines.resize(i % 5 + 1);
        // Placed against the order of their keys.
        std::reverse(cart.lines.begin(), cart.lines.end());
        // Quantities run from 2 to 7, one for each cart, which tells apart lines that otherwise
        // share their ids and values.
        cart.lines.front().quantity = double(i + 2);
        store(cart);
        carts.push_back(cart);
    }
    // Read only after the last cart is stored, when the rows of all six lie next to each other in
    // the table.
    for (const PosCart& cart : carts) {
        EXPECT_EQ(load(cart.id).lines, test::linesAsStored(cart.lines)) << cart.id;
    }

    test::runTask(db_->serializedWrite([&](SqlConnection& c) { deleteStoredCart(c, tables_, "a"); }));
    EXPECT_FALSE(rows("a"));
    for (std::size_t i = 1; i < carts.size(); ++i) {
        EXPECT_EQ(load(carts[i].id).lines, test::linesAsStored(carts[i].lines)) << carts[i].id;
    }
    // The sizes of the five carts that remain, 15 rows in all; the single line of "a" is gone.
    EXPECT_EQ(lineRowCount(), 2 + 3 + 4 + 5 + 1);
}

// A file of the schema before line rows, holding a cart in the older form, opens with the line
// table added and the cart as it was.
class PosCartRowsUpgradeTest : public test::TempDirTest {};

TEST_F(PosCartRowsUpgradeTest, ACartOfTheOlderFormLoadsAfterTheUpgradeAndMovesIntoRowsOnItsNextSave) {
    const test::TestDatabaseFile file(path());
    const PosCart cart = fiveLines();
    {
        // The raw connection lives in its own block, so it is closed before the database is opened
        // on the same file.
        SqlConnection raw = file.connect();
        for (const TableEntry* table : TableRegistry::global().tablesInCreationOrder()) {
            if (table->name != "pos_cart_line_entries") {
                raw.exec(table->createStatement);
            }
        }
        Json lines = Json::array();
        for (const CartLine& line : cart.lines) {
            // Uses the stored form of a line, so the cart is compared with linesAsStored further
            // down.
            lines.push_back(storedCartLineJson(line));
        }
        raw.execute(
            "INSERT INTO pos_cart_entries (id, lines_json, fees_json, totals_json, updated_at) "
            "VALUES (?, ?, '[]', '{}', 0)",
            cart.id, lines.dump());
        // Marks the file as being of the older schema, so opening it runs the upgrade that adds
        // the line table.
        raw.setUserVersion(14);
    }
    const std::shared_ptr<AppDatabase> db = file.open();
    const db::AppDatabaseBase tables;
    const auto read = [&] {
        return test::runTask(
            db->read([&](SqlConnection& c) { return readStoredCartRows(c, tables, cart.id); }));
    };
    const auto before = read();
    ASSERT_TRUE(before);
    // The upgrade adds the table but moves no lines; the header still holds them until the cart is
    // next saved.
    EXPECT_TRUE(before->lineTexts.empty());
    EXPECT_EQ(cartFromRows(*before).lines, test::linesAsStored(cart.lines));

    // Saves what was read, as a running application would, and without a text cache, since nothing
    // has been saved through this database yet.
    const StoredCartForm form = storedCartForm(cartFromRows(*before), DateTime::now());
    test::runTask(db->serializedWrite([&](SqlConnection& c) { writeStoredCart(c, tables, form); }));
    const auto after = read();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->header.linesJson, "[]");
    EXPECT_EQ(after->lineTexts.size(), cart.lines.size());
    EXPECT_EQ(cartFromRows(*after).lines, test::linesAsStored(cart.lines));
}

}  // namespace
}  // namespace nelvo
