/*
 * Builds a PosRepository on a temporary database, with a signed-in session, products and cart
 * lines to match, so that a test can run a checkout and then look at the rows it left. SetUp opens
 * the database first, then the stores that share it, then the repository wired to those stores.
 * Checkouts go through the repository, while the row helpers read the tables directly. The failure
 * switches and the id source are looked up on each call, so a test may set them after SetUp.
 */
#pragma once

#include "database/schema/app_database_base.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/data/outbox_repository.h"

#include "cart_fixtures.h"
#include "fixed_clock.h"
#include "local_stores.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

// Store "s-1" and branch "br-1" are the ones stockedProduct uses, so a sale in this session
// concerns the branch that holds the stock.
inline AppSession checkoutSession() {
    AppSession s;
    s.token = "token";
    s.scope = "tenant";
    s.tenant = TenantContextSnapshot{};
    s.tenant->code = "ACME";
    s.store = WorkspaceContextSnapshot{.id = "s-1"};
    s.branch = WorkspaceContextSnapshot{.id = "br-1"};
    s.user.id = "u-1";
    return s;
}

// A tracked product with a 12-piece box, stocked in the branch "br-1".
inline PosProduct stockedProduct(std::string id, double stock) {
    // The same stock figure goes to the product and to its branch entry, so the two agree before a
    // sale.
    PosProduct p;
    p.id = std::move(id);
    p.storeId = "s-1";
    p.name = "Sugar " + p.id;
    p.priceMinor = 1000;
    p.trackInventory = true;
    p.stockOnHand = stock;
    PosUnit piece;
    piece.code = "pc";
    piece.name = "Piece";
    PosUnit box;
    box.code = "box";
    box.name = "Box";
    box.conversionFactor = 12;
    p.units = {piece, box};
    PosBranchAvailability branch;
    branch.branchId = "br-1";
    branch.stockOnHand = stock;
    p.branchSettings = {branch};
    return p;
}

// The line carries a copy of the product as it is now; later changes to the product do not reach
// it. The price passed on is the product's own whatever the unit, and lines built with the default
// id share that id, so a cart of several lines should name them.
inline CartLine lineOf(const PosProduct& product, double quantity, std::string unit = "pc",
                       std::string id = "line") {
    CartLine line = cartLine(product.priceMinor, quantity, std::nullopt, std::nullopt, std::move(id));
    line.productId = product.id;
    line.productName = product.name;
    line.unitCode = std::move(unit);
    line.productSnapshot = product;
    return line;
}

// The checkout path on a real encrypted database: local data, outbox, fixed clock, counted ids.
class CheckoutStoreTest : public TempDirTest {
protected:
    void SetUp() override {
        // The base must run first: databaseFolder() returns path() of the temporary folder unless
        // a test class overrides it.
        TempDirTest::SetUp();
        file = std::make_unique<TestDatabaseFile>(databaseFolder());
        database = file->open();
        local = std::make_shared<CatalogueLocalStore>(database, CatalogueLocalStore::IdGenerator{}, clock);
        outbox = std::make_shared<OutboxRepository>(database, clock);
        operationsLocal = std::make_shared<OperationsLocalDataSource>(database, clock);
        repository = makeRepository();
    }

    virtual QString databaseFolder() const { return path(); }

    // May be called again for a second repository over the same database and stores.
    std::unique_ptr<PosRepository> makeRepository() {
        PosRepositoryCollaborators c;
        c.catalogue = local;
        nelvo::test::wireLocalStores(c, nelvo::test::localStoresBeside(c.catalogue));
        c.pricing = [] { return CartPricingService(); };
        // nextId is tested on each call, so ids can be scripted at any time and otherwise come
        // from the local store.
        c.newId = [this] { return nextId ? nextId() : local->newId(); };
        c.outbox = outbox;
        c.operationsLocal = operationsLocal;
        c.readDeviceId = [this]() -> QCoro::Task<std::string> {
            // The co_return below makes this lambda a coroutine, so the exception is kept in the
            // task and reaches the code that awaits it.
            if (deviceIdFails) {
                throw std::runtime_error("secure storage unavailable");
            }
            co_return std::string("device-1");
        };
        c.refreshHomeWidgets = [this]() -> QCoro::Task<void> {
            // Counted before the failure, so a refresh that throws is counted too.
            ++homeRefreshes;
            if (homeRefreshFails) {
                throw std::runtime_error("widgets unavailable");
            }
            co_return;
        };
        c.readStoreCurrency = []() -> QCoro::Task<std::optional<std::string>> { co_return "MWK"; };
        // Only the address is handed over, so the fixture's clock must outlive the repository.
        c.clock = &clock;
        c.saleAboutToCommit = saleAboutToCommit;
        return std::make_unique<PosRepository>(std::move(c));
    }

    // The cash payment is the same whatever the cart comes to; a test that needs another payment
    // has to call completeCheckout itself.
    PosCheckoutResult checkout(const PosCart& cart, const std::string& type = "sale",
                               const std::string& prefix = "RCPT",
                               const AppSession& session = checkoutSession()) {
        return runTask(repository->completeCheckout(cart, type, prefix, {CartPayment{"cash", 100000, 100000}},
                                                    session, {}));
    }

    void storeProduct(const PosProduct& product) { runTask(local->upsertProduct(product)); }

    std::optional<PosProduct> storedProduct(const std::string& id) { return runTask(local->readProduct(id)); }

    // Reads the table without the repository, so a test sees what was really stored.
    std::vector<db::PosSaleEntry> saleRows() {
        return runTask(database->read([&](SqlConnection& c) { return tables.posSaleEntries().select(c); }));
    }
    std::vector<db::SyncOutboxEntry> outboxRows() {
        return runTask(
            database->read([&](SqlConnection& c) { return tables.syncOutboxEntries().select(c); }));
    }
    std::optional<db::PosCartEntry> cartRow(const std::string& id) {
        return runTask(
            database->read([&](SqlConnection& c) { return tables.posCartEntries().findByKey(c, id); }));
    }
    void exec(const std::string& sql) {
        runTask(database->serializedWrite([&](SqlConnection& c) { c.exec(sql); }));
    }

    FixedClock clock;
    // Handed to the repositories made after it is set.
    std::function<void(const std::string&)> saleAboutToCommit;
    // Members are destroyed in reverse order: the repository goes before the stores it uses, the
    // stores before the database handle, and the file object after them. Keep this order when
    // adding members.
    std::unique_ptr<TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;
    std::shared_ptr<OutboxRepository> outbox;
    std::shared_ptr<OperationsLocalDataSource> operationsLocal;
    std::unique_ptr<PosRepository> repository;
    db::AppDatabaseBase tables;
    std::function<std::string()> nextId;
    bool deviceIdFails = false;
    bool homeRefreshFails = false;
    int homeRefreshes = 0;
};

}  // namespace nelvo::test
