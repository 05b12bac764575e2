/*
 * Checks how a cart is turned into a database row and back, using a real database in a temporary
 * folder. Carts go through cartToCompanion into an upsert, and the row found by its key goes
 * through cartFromEntry. Besides the plain round trip, the tests pin down which values the row
 * leaves out and that line texts with null members can still be read.
 */
#include "features/pos_core/data/datasources/pos_cart_rows.h"

#include "database/schema/app_database_base.h"

#include "cart_fixtures.h"
#include "run_task.h"
#include "stored_lines.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class PosCartRowsTest : public test::TempDirTest {
protected:
    // The base class goes first because it prepares the folder that path() refers to.
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
    }

    void store(const PosCart& cart) {
        const db::PosCartEntriesCompanion row = cartToCompanion(cart, now);
        test::runTask(
            db_->serializedWrite([&](SqlConnection& c) { tables_.posCartEntries().upsert(c, row); }));
    }
    // A missing row fails the test but returns an empty cart, so the caller's remaining checks run
    // without reading an empty optional.
    PosCart load(const std::string& id) {
        const auto row = test::runTask(
            db_->read([&](SqlConnection& c) { return tables_.posCartEntries().findByKey(c, id); }));
        EXPECT_TRUE(row.has_value());
        return row ? cartFromEntry(*row) : PosCart{};
    }

    DateTime now = *DateTime::fromFields(2025, 3, 1, 10, 15, 42, 750);
    // Declared before db_, so the database handle is released first on destruction.
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    db::AppDatabaseBase tables_;
};

TEST_F(PosCartRowsTest, ACartStoredAgainReplacesEveryColumnAndLosesTheCheckoutOnlyFields) {
    PosCart full = test::fullCart();
    // Without a time of its own, the cart takes the time of the write.
    full.updatedAt.reset();
    store(full);
    PosCart read = load(full.id);
    EXPECT_EQ(read.customer, full.customer);
    EXPECT_EQ(read.lines, test::linesAsStored(full.lines));
    EXPECT_EQ(read.fees, full.fees);
    EXPECT_EQ(read.totals, full.totals);
    // These two are present on the cart only during checkout and are not part of the row, so they
    // come back empty.
    EXPECT_FALSE(read.vat5Certificate);
    EXPECT_FALSE(read.buyerAuthorizationCode);
    // Whole seconds of the time of the write.
    EXPECT_EQ(read.updatedAt->millisecondsSinceEpoch(), now.millisecondsSinceEpoch() - 750);

    // Keeps the same id, so the second store updates the existing row. Each value removed here
    // must overwrite the old column, or the earlier customer or note would reappear.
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
    // Missing totals read back as default totals, not as an absent value.
    EXPECT_EQ(read.totals, CartTotals{});
}

// Nulls outside the free-form maps of the fixture's records.
bool holdsNullMember(const Json& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Inside these maps a null is data, so it does not count as a member that should have
            // been left out.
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
    line.productSnapshot.description.reset();
    line.productSnapshot.expiryDate.reset();
    // A free-form map keeps a member that is null: it is part of the value.
    line.productSnapshot.units.front().metadata = JsonObject(Json{{"origin", nullptr}, {"grade", "A"}});
    store(cart);

    const auto row = test::runTask(
        db_->read([&](SqlConnection& c) { return tables_.posCartEntries().findByKey(c, cart.id); }));
    ASSERT_TRUE(row);
    const Json stored = Json::parse(row->linesJson);
    EXPECT_FALSE(holdsNullMember(stored)) << row->linesJson;
    // The stored text must drop null fields of the records and yet keep this null from the map.
    EXPECT_TRUE(stored[0]["productSnapshot"]["units"][0]["metadata"]["origin"].is_null());
    EXPECT_EQ(load(cart.id).lines, test::linesAsStored(cart.lines));

    // The older form wrote every member, nulls included.
    Json older = Json::array();
    for (const CartLine& each : cart.lines) {
        older.push_back(each.toJson());
    }
    // Makes sure the rebuilt text really contains nulls; otherwise loading it would prove nothing.
    ASSERT_TRUE(holdsNullMember(older));
    // Copies the row and swaps just the text of the lines, so decoding is tested without another
    // write.
    db::PosCartEntry olderRow = *row;
    olderRow.linesJson = older.dump();
    // Compared with the cart's own lines rather than with linesAsStored, since this text holds
    // what toJson wrote in full.
    EXPECT_EQ(cartFromEntry(olderRow).lines, cart.lines);
}

}  // namespace
}  // namespace nelvo
