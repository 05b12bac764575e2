#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_product_entries.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "local_stores.h"
#include "run_task.h"
#include "test_app_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A full refresh stages each page as it arrives and puts the staged rows in place at the end. What it
// stores must be what writing the whole merged, deduplicated list at once stores, and a refresh that
// fails on any page must leave the stored catalogue as it was.

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";
constexpr char kOtherStore[] = "store-acme-north";

Json product(std::string id, std::string name, std::string syncedAt = "2025-01-01T00:00:00Z") {
    return Json{{"id", std::move(id)},
                {"store_id", kStore},
                {"name", std::move(name)},
                {"stock_on_hand", 5},
                {"cost", 1.5},
                {"price", 2.5},
                {"last_synced_at", std::move(syncedAt)},
                {"category", {{"id", "cat-1"}, {"name", "Dairy"}}}};
}

Json with(Json record, const Json& changes) {
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            record.erase(key);
        } else {
            record[key] = value;
        }
    }
    return record;
}

Json barcode(std::string id, std::string code) {
    return Json{{"id", std::move(id)}, {"barcode", std::move(code)}};
}

// Every row of a table in rowid order, each column but the time of the write.
std::vector<std::string> rowsOf(AppDatabase& database, const std::string& table) {
    return runTask(database.read([table](SqlConnection& connection) {
        std::vector<std::string> rows;
        SqlStatement statement = connection.prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (statement.step()) {
            std::string row;
            for (int i = 0; i < statement.columnCount(); ++i) {
                if (statement.columnName(i) == "updated_at") {
                    continue;
                }
                row += statement.columnName(i) + "=" +
                       (statement.isNull(i) ? "NULL" : statement.columnText(i)) + "; ";
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }));
}

std::vector<std::string> scratchTables(AppDatabase& database) {
    return runTask(database.read([](SqlConnection& connection) {
        std::vector<std::string> names;
        SqlStatement statement = connection.prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'catalogue_staging%'");
        while (statement.step()) {
            names.push_back(statement.columnText(0));
        }
        return names;
    }));
}

// The scratch files beside the database of `folder`.
QStringList scratchFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*-catalogue_staging_*")}, QDir::Files);
}

std::int64_t pragmaValue(AppDatabase& database, const std::string& pragma) {
    return runTask(database.read([pragma](SqlConnection& connection) {
        return connection.queryValue<std::int64_t>("PRAGMA " + pragma).value_or(-1);
    }));
}

// The indexes of the product and barcode tables as the schema has them, and whether every index
// entry matches its row.
std::vector<std::string> indexesOf(AppDatabase& database) {
    return runTask(database.read([](SqlConnection& connection) {
        std::vector<std::string> indexes;
        SqlStatement statement = connection.prepare(
            "SELECT name || ': ' || coalesce(sql, '(key)') FROM sqlite_master WHERE type = 'index' AND "
            "tbl_name IN ('pos_product_entries', 'pos_barcode_index_entries') ORDER BY name");
        while (statement.step()) {
            indexes.push_back(statement.columnText(0));
        }
        indexes.push_back("integrity: " +
                          connection.queryValue<std::string>("PRAGMA integrity_check").value());
        return indexes;
    }));
}

// One till's database with the catalogue it held before the refresh: a product whose stored stock is
// newer than the service's, one whose cost the service will withhold, one that goes, and (unless the
// till serves one store) a product of another store under an id the refresh brings.
struct Till {
    explicit Till(const QString& folder, bool oneStore = false)
        : file((QDir().mkpath(folder), folder)), database(file.open()) {
        local = std::make_shared<CatalogueLocalStore>(database);
        PosProduct stocked{.id = "p1", .storeId = kStore, .name = "Milk"};
        stocked.stockOnHand = 9;
        stocked.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(4'102'444'800'000);  // 2100
        PosProduct costed{.id = "p5", .storeId = kStore, .name = "Salt"};
        costed.costMinor = 420;
        PosProduct gone{.id = "old", .storeId = kStore, .name = "Old"};
        PosProduct elsewhere{.id = "p2", .storeId = kOtherStore, .name = "Tea"};
        elsewhere.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000);
        if (!oneStore) {
            runTask(local->replaceCatalog({}, {elsewhere}, kOtherStore));
        }
        runTask(local->replaceCatalog({PosCategory{.id = "cat-old", .storeId = kStore, .name = "Old"}},
                                      {stocked, costed, gone}, kStore));
    }

    std::map<std::string, std::vector<std::string>> contents() {
        return {{"products", rowsOf(*database, db::Table<db::PosProductEntry>::schema().sqlName())},
                {"barcodes", rowsOf(*database, db::Table<db::PosBarcodeIndexEntry>::schema().sqlName())},
                {"categories", rowsOf(*database, db::Table<db::PosCategoryEntry>::schema().sqlName())},
                {"cost unseen", {runTask(local->catalogCostUnseen()) ? "yes" : "no"}},
                {"indexes", indexesOf(*database)}};
    }

    QString folder() const { return QFileInfo(file.path()).path(); }

    test::TestDatabaseFile file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;
};

class CatalogueRefreshStagingTest : public test::SignedInStoreTest {
protected:
    CatalogueRefreshStagingTest() : SignedInStoreTest(kStore) {}

    std::shared_ptr<PosRepository> repositoryOf(Till& till) {
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = till.local;
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        collaborators.remote = remote;
        return std::make_shared<PosRepository>(std::move(collaborators));
    }

    // Serves `records` a hundred to a page; the page `failing` (from 1) is refused.
    void serve(Json records, int failing = 0) {
        service.route(
            "GET", "/products",
            [records = std::move(records), failing](const test::FakeRequest& r, test::FakeService&) {
                const int page = r.query.queryItemValue("page").toInt();
                if (page == failing) {
                    return FakeResponse::json(404, Json{{"message", "Gone"}});
                }
                const int last = std::max<int>(1, int(records.size() + 99) / 100);
                Json data = Json::array();
                for (std::size_t i = std::size_t(page - 1) * 100;
                     i < records.size() && i < std::size_t(page) * 100; ++i) {
                    data.push_back(records[i]);
                }
                return FakeResponse::ok(
                    Json{{"data", std::move(data)}, {"meta", {{"current_page", page}, {"last_page", last}}}});
            });
    }

    // What writing the whole list at once stores: every product decoded, merged with the stored stock,
    // deduplicated, then written with the service's categories in one replacement.
    void refreshAsOneList(Till& till, const Json& records) {
        std::vector<PosProduct> fetched;
        for (const Json& record : records) {
            fetched.push_back(PosProduct::fromApi(record));
        }
        const std::vector<CatalogRefreshLocalStock> stock =
            runTask(till.local->readCatalogRefreshStock(kStore));
        for (PosProduct& p : fetched) {
            for (const CatalogRefreshLocalStock& s : stock) {
                if (s.id == p.id) {
                    p = PosRepository::_mergeCatalogRefreshProduct(false, s.toProduct(), std::move(p));
                }
            }
        }
        std::vector<PosProduct> products = PosRepository::_deduplicateProducts(std::move(fetched));
        std::vector<PosCategory> categories =
            PosRepository::_orderedUniqueCategories(runTask(remote->fetchCategories(kStore)));
        const bool anyHidden =
            std::any_of(products.begin(), products.end(), [](const PosProduct& p) { return !p.costVisible; });
        const bool empty = products.empty();
        runTask(till.local->replaceCatalog(std::move(categories), std::move(products), kStore));
        if (!empty) {
            runTask(till.local->setCatalogCostUnseen(anyHidden));
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth);
        Json& categories = test::fakeCatalog(service)["categories"];
        categories.push_back(
            Json{{"id", "cat-1"}, {"store_id", kStore}, {"name", "Dairy"}, {"sort_order", 2}});
        categories.push_back(
            Json{{"id", "cat-2"}, {"store_id", kStore}, {"name", "Bakery"}, {"sort_order", 1}});
    }

    std::shared_ptr<PosRemoteDataSource> remote;
};

Json filler(int from, int count) {
    Json records = Json::array();
    for (int i = from; i < from + count; ++i) {
        records.push_back(product("f" + std::to_string(i), "Item " + std::to_string(i)));
    }
    return records;
}

// Products with one barcode each, the codes all different.
Json barcoded(int from, int count) {
    Json records = Json::array();
    for (int i = from; i < from + count; ++i) {
        records.push_back(with(
            product("g" + std::to_string(i), "Boxed " + std::to_string(i)),
            {{"barcodes",
              Json::array({barcode("bc-g" + std::to_string(i), std::to_string(6'001'000'000'000 + i))})}}));
    }
    return records;
}

Json concat(std::initializer_list<Json> parts) {
    Json all = Json::array();
    for (const Json& part : parts) {
        for (const Json& record : part) {
            all.push_back(record);
        }
    }
    return all;
}

TEST_F(CatalogueRefreshStagingTest, TheStoredCatalogueIsWhatTheWholeListWrittenAtOnceGives) {
    const struct Case {
        const char* name;
        Json records;
    } cases[] = {
        {"no duplicates, a withheld cost, stored stock newer than the service's",
         concat({Json::array({product("p1", "Milk"), product("p2", "Tea")}), filler(0, 150),
                 Json::array({with(product("p5", "Salt"), {{"cost", nullptr}})})})},
        {"an id again three pages later", concat({Json::array({product("p3", "Bread")}), filler(0, 250),
                                                  Json::array({product("p3", "Bread, sliced")})})},
        {"one product under two ids, the later better filled",
         concat({Json::array({with(product("a", "Soap"), {{"sku", "S-1"}, {"is_active", false}})}),
                 filler(0, 120), Json::array({with(product("b", "Soap"), {{"sku", "S-1"}})})})},
        {"one product under two ids, the earlier better filled",
         concat({Json::array({with(product("a", "Soap"), {{"sku", "S-1"}})}), filler(0, 120),
                 Json::array({with(product("b", "Soap"), {{"sku", "S-1"}, {"is_active", false}})})})},
        {"the preferred duplicate shares its id with a product between them",
         concat({Json::array({with(product("q1", "Soap"), {{"sku", "S-1"}, {"is_active", false}}),
                              product("q2", "Tea")}),
                 filler(0, 130), Json::array({with(product("q2", "Soap"), {{"sku", "S-1"}})})})},
        {"a barcode id on two products on two pages",
         concat({Json::array({with(product("p1", "Milk"),
                                   {{"barcodes", Json::array({barcode("bc-1", "4006381333931")})}}),
                              with(product("p2", "Tea"),
                                   {{"barcodes", Json::array({barcode("bc-2", "5901234123457")})}})}),
                 filler(0, 200),
                 Json::array({with(product("p9", "Cocoa"),
                                   {{"barcodes", Json::array({barcode("bc-1", "9780201379624")})}})})})},
        {"more products than one staged write holds, with repeats in both",
         concat({filler(0, 1500), filler(1400, 200), filler(0, 3)})},
        // The rows go in place a slice at a time: a barcode id met again more than a slice of rows
        // later, with the products in the order they came and with one of them moved.
        {"a barcode id again more than a slice of barcode rows later",
         concat({barcoded(0, 1300),
                 Json::array({with(product("p9", "Cocoa"),
                                   {{"barcodes", Json::array({barcode("bc-g3", "9780201379624")})}})})})},
        {"a barcode id again more than a slice later, and a product again",
         concat({barcoded(0, 1300),
                 Json::array({with(product("p9", "Cocoa"),
                                   {{"barcodes", Json::array({barcode("bc-g3", "9780201379624")})}})}),
                 barcoded(2, 1)})},
        {"an empty catalogue", Json::array()},
    };
    int number = 0;
    // A till of one store has no product left once the store's go: the rows go into empty tables,
    // and the tables' indexes are made after them.
    for (const bool oneStore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oneStore ? ", a till of one store" : ""));
            ++number;
            Till asOneList(path() + "/list-" + QString::number(number), oneStore);
            Till staged(path() + "/staged-" + QString::number(number), oneStore);
            refreshAsOneList(asOneList, c.records);
            serve(c.records);
            runTask(repositoryOf(staged)->bootstrapCatalog(kStore));
            const auto expected = asOneList.contents();
            const auto actual = staged.contents();
            for (const auto& [table, rows] : expected) {
                SCOPED_TRACE(table);
                EXPECT_EQ(actual.at(table), rows);
            }
            EXPECT_EQ(scratchTables(*staged.database), std::vector<std::string>{});
        }
    }
}

TEST_F(CatalogueRefreshStagingTest, ARefusedPageLeavesTheStoredCatalogueAsItWasAndTheNextRefreshStillWorks) {
    const Json records = concat({Json::array({product("p1", "Milk")}), filler(0, 2499)});
    // 25 pages; a thousand products are staged by the time page 11 is asked for, two thousand by page 21.
    for (const int failing : {1, 11, 25}) {
        SCOPED_TRACE("refused page " + std::to_string(failing) + " of 25");
        Till till(path() + "/failing-" + QString::number(failing));
        const auto before = till.contents();
        serve(records, failing);
        EXPECT_ANY_THROW(runTask(repositoryOf(till)->bootstrapCatalog(kStore)));
        EXPECT_EQ(till.contents(), before);
        EXPECT_EQ(scratchTables(*till.database), std::vector<std::string>{});
        serve(records);
        runTask(repositoryOf(till)->bootstrapCatalog(kStore));
        EXPECT_EQ(runTask(till.local->readProducts(true, kStore)).size(), 2500u);
    }
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

// The staged rows are written once, into a file of their own beside the database and encrypted
// with its key: the database neither logs them nor keeps their pages free afterwards, and the file
// goes when the refresh ends, put in place or refused; one a stopped process left goes too.
TEST_F(CatalogueRefreshStagingTest, StagedRowsLiveInAnEncryptedFileBesideTheDatabaseUntilTheRefreshEnds) {
    const Json records = barcoded(0, 2500);
    for (const int failing : {0, 25}) {
        SCOPED_TRACE(failing == 0 ? "put in place" : "refused last page");
        Till till(path() + "/file-" + QString::number(failing));
        QFile leftover(till.file.path() + "-catalogue_staging_97");
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("left by a stopped process");
        leftover.close();
        QStringList seenWhileStaging;
        QByteArray head;
        service.route("GET", "/products", [&](const test::FakeRequest& r, test::FakeService&) {
            const int page = r.query.queryItemValue("page").toInt();
            if (page == 25) {
                seenWhileStaging = scratchFiles(till.folder());
                QFile staged(QDir(till.folder()).filePath(seenWhileStaging.value(0)));
                if (staged.open(QIODevice::ReadOnly)) {
                    head = staged.read(16);
                }
                if (failing == 25) {
                    return FakeResponse::json(404, Json{{"message", "Gone"}});
                }
            }
            Json data = Json::array();
            for (int i = (page - 1) * 100; i < page * 100; ++i) {
                data.push_back(records[std::size_t(i)]);
            }
            return FakeResponse::ok(
                Json{{"data", std::move(data)}, {"meta", {{"current_page", page}, {"last_page", 25}}}});
        });
        if (failing == 0) {
            runTask(repositoryOf(till)->bootstrapCatalog(kStore));
            EXPECT_EQ(runTask(till.local->readProducts(true, kStore)).size(), 2500u);
        } else {
            EXPECT_ANY_THROW(runTask(repositoryOf(till)->bootstrapCatalog(kStore)));
        }
        ASSERT_EQ(seenWhileStaging.size(), 1) << seenWhileStaging.join(", ").toStdString();
        EXPECT_NE(seenWhileStaging.front(), QFileInfo(leftover).fileName());
        EXPECT_EQ(head.size(), 16);
        EXPECT_FALSE(head.startsWith("SQLite format 3")) << "the staged rows are stored in clear";
        EXPECT_EQ(scratchFiles(till.folder()), QStringList{});
        EXPECT_EQ(scratchTables(*till.database), std::vector<std::string>{});
        // Staged inside the database, a thousand products' rows left about as many pages free as
        // the stored catalogue takes.
        EXPECT_LT(pragmaValue(*till.database, "freelist_count") * 10,
                  pragmaValue(*till.database, "page_count"));
    }
}

}  // namespace
}  // namespace nelvo
