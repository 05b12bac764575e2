#include "features/sale/data/datasources/cart_local_store.h"

#include "database/core/sql_connection.h"

#include "cart_line_fixture.h"
#include "run_task.h"
#include "stored_lines.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace nelvo {
namespace {

PosCart cartOfLines(int count) {
    PosCart cart;
    cart.id = "active-cart::main";
    for (int i = 0; i < count; ++i) {
        cart.lines.push_back(
            test::cartLine(100 + i, 1, std::nullopt, std::nullopt, "l-" + std::to_string(i)));
    }
    return cart;
}

class CartLocalStoreTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
        store_.emplace(db_);
    }

    // The cart as a restarted till reads it: a new database and store on the same file.
    PosCart readAfterRestart(const std::string& id) {
        test::runTask(db_->close());
        db_ = file_->open();
        store_.emplace(db_);
        return test::runTask(store_->readCart(id));
    }
    void writeRaw(const std::string& statement) {
        test::runTask(db_->serializedWrite([&](SqlConnection& c) { c.exec(statement); }));
    }

    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::optional<CartLocalStore> store_;
};

// A save writes only the lines that changed since the last one; whatever else wrote the line rows
// in between, the cart read after a restart is the last one saved, every line of it.
TEST_F(CartLocalStoreTest, TheLastCartSavedIsReadWholeAfterARestartWhateverWroteItsRowsBetweenSaves) {
    struct Case {
        const char* name;
        std::function<void(const PosCart&)> between;
    };
    const std::vector<Case> cases = {
        {"nothing", [](const PosCart&) {}},
        {"the cart cleared", [this](const PosCart& cart) { test::runTask(store_->clearCart(cart.id)); }},
        {"a line row deleted",
         [this](const PosCart&) { writeRaw("DELETE FROM pos_cart_line_entries WHERE line_key = 'l-3'"); }},
        {"a line's text changed",
         [this](const PosCart&) {
             writeRaw(
                 "UPDATE pos_cart_line_entries SET line_json = '{\"id\":\"l-2\"}' WHERE line_key = 'l-2'");
         }},
        {"a save by another store of the same file",
         [this](const PosCart& cart) {
             PosCart shorter = cart;
             shorter.lines.resize(2);
             test::runTask(CartLocalStore(db_).saveCart(shorter));
         }},
        {"a save that failed",
         [this](const PosCart& cart) {
             writeRaw(
                 "CREATE TRIGGER refuse AFTER INSERT ON pos_cart_line_entries "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
             PosCart longer = cart;
             longer.lines.push_back(test::cartLine(9, 1, std::nullopt, std::nullopt, "l-refused"));
             longer.lines.erase(longer.lines.begin());
             EXPECT_ANY_THROW(test::runTask(store_->saveCart(longer)));
             writeRaw("DROP TRIGGER refuse");
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PosCart cart = cartOfLines(6);
        test::runTask(store_->saveCart(cart));
        // Saved twice, so the second save already compares with what the first one left.
        cart.lines[4].quantity += 1;
        test::runTask(store_->saveCart(cart));
        each.between(cart);
        cart.lines[1].quantity += 2;
        cart.lines.push_back(test::cartLine(700, 1, std::nullopt, std::nullopt, "l-6"));
        test::runTask(store_->saveCart(cart));
        EXPECT_EQ(readAfterRestart(cart.id).lines, test::linesAsStored(cart.lines));
        test::runTask(store_->clearCart(cart.id));
    }
}

// A save and a read still running when their store goes (the screens torn down for a restart or
// a sign-out) end on what they hold: the cart is written and read, and nothing freed is touched.
TEST_F(CartLocalStoreTest, ASaveAndAReadOutliveTheirStore) {
    std::promise<void> release;
    QCoro::Task<void> held =
        db_->read([gate = release.get_future().share()](SqlConnection&) { gate.wait(); });
    QCoro::Task<void> saving = store_->saveCart(cartOfLines(3));
    QCoro::Task<PosCart> reading = store_->readCart("active-cart::main");
    QCoro::Task<void> clearing = store_->clearCart("active-cart::other");
    store_.reset();
    release.set_value();
    test::runTask(std::move(held));
    test::runTask(std::move(saving));
    test::runTask(std::move(clearing));
    EXPECT_EQ(test::runTask(std::move(reading)).id, "active-cart::main");
    EXPECT_EQ(readAfterRestart("active-cart::main").lines.size(), 3u);
}

}  // namespace
}  // namespace nelvo
