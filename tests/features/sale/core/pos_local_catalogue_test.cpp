/*
 * Runs the local product catalogue against a database file in a temporary directory. Most tests
 * store products through the fixture, which replaces one store's catalogue, then read them back as
 * products, cards or category carriers and compare. Some go past the catalogue store with SQL,
 * either to plant a value in a row or to look at the barcode index. The closing tests need no
 * database: they build barcode rows from one product and call the repository's merge and category
 * functions directly.
 */
#include "features/operations/presentation/components/counting/inventory_count_create_form.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include "product_list_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <random>

namespace nelvo {
namespace {

using test::namedProduct;
using test::productIds;
using test::runTask;

class PosLocalCatalogueTest : public test::TempDirTest {
protected:
    // The base sets up first, as the database file is made at a path in its directory. The
    // catalogue store comes last because it is built on the opened database.
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        database_ = file_->open();
        local_ = std::make_shared<CatalogueLocalStore>(database_);
    }
    // Replaces the catalogue of one store and leaves the others: the category test stores into s2
    // and still finds what s1 holds.
    void store(std::vector<PosProduct> products, std::string storeId = "s1") {
        runTask(local_->replaceCatalog({}, std::move(products), std::move(storeId)));
    }
    // Reads store s1 whatever store was written. Inactive products are included unless a test says
    // otherwise, and an empty query gives every product.
    std::vector<PosProduct> read(std::string query, bool inactive = true) {
        return runTask(local_->readProducts(inactive, "s1", std::move(query)));
    }

    // Declared before the database and the store so that it is destroyed after them, members being
    // destroyed in reverse order.
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<CatalogueLocalStore> local_;
};

TEST_F(PosLocalCatalogueTest, StoredProductsReadBackWithMoneyInMinorUnits) {
    PosProduct p = namedProduct("p1", "Milk");
    p.priceMinor = 1999;
    p.costMinor = 1250;
    p.localizedName.set("fr", "Lait");
    p.units = {PosUnit{.id = "u1", .code = "pcs", .name = "Piece"}};
    store({p});
    const auto read = runTask(local_->readProducts(false, "s1"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].priceMinor, 1999);
    EXPECT_EQ(read[0].costMinor, 1250);
    // A comparison price that was never set must come back as no value, since a stored zero would
    // read as a real amount.
    EXPECT_FALSE(read[0].compareAtPriceMinor.has_value());
    EXPECT_EQ(read[0].localizedName.value("fr"), "Lait");
    EXPECT_EQ(read[0].units.size(), 1u);
}

// A product the service priced unreadably stays unsellable once stored: read back whole, as a card,
// and from a row an earlier build stored with a negative price. A free product stays free.
TEST_F(PosLocalCatalogueTest, AnUnreadablePriceStaysUnreadableOnceStored) {
    PosProduct unreadable = PosProduct::fromApi(Json{{"id", "bad"}, {"name", "Bad"}, {"price", "abc"}});
    // The record names no store, so the store is set by hand; without it the product would not
    // belong to the s1 that the reads ask for.
    unreadable.storeId = "s1";
    PosProduct free = PosProduct::fromApi(Json{{"id", "free"}, {"name", "Free"}, {"price", 0}});
    free.storeId = "s1";
    PosProduct old = namedProduct("old", "Old");
    store({unreadable, free, old});
    // Plants the negative price by SQL, as an ordinary product has no such price to store. The
    // cards are read only after this write.
    runTask(database_->serializedWrite(
        [](SqlConnection& c) { c.execute("UPDATE pos_product_entries SET price = -5 WHERE id = 'old'"); }));

    std::map<std::string, bool> flagged;
    for (const PosProduct& p : read("")) {
        flagged[p.id] = p.priceUnreadable;
        // The price column holds major units, so the planted -5 would be -500 in minor units if it
        // were passed through. It must read as 0 with the flag set.
        EXPECT_EQ(p.priceMinor, 0) << p.id;
    }
    EXPECT_EQ(flagged, (std::map<std::string, bool>{{"bad", true}, {"free", false}, {"old", true}}));
    for (const PosProductCard& card : runTask(local_->readProductCards({"bad", "free", "old"}))) {
        EXPECT_EQ(card.face.priceUnreadable, card.face.id != "free") << card.face.id;
        EXPECT_EQ(card.face.priceMinor, 0) << card.face.id;
    }
}

// Cards read again are kept between reads; a write to the catalogue in between, by whatever path,
// must show in the next read, and a read that mixes kept cards with unread ones keeps the ids' order.
TEST_F(PosLocalCatalogueTest, CardsReadAgainShowEveryWriteMadeSinceTheLastRead) {
    // Reads one card by its id and gives -1 when there is none, so a lost card cannot be taken for
    // a price of 0.
    const auto priceOf = [this](const std::string& id) {
        const auto cards = runTask(local_->readProductCards({id}));
        return cards.empty() ? std::int64_t(-1) : cards.front().face.priceMinor;
    };
    // Each case changes the price of p1 by a different route and names the price, in minor units,
    // that the next card read must show.
    const struct {
        const char* name;
        std::function<void(CatalogueLocalStore&, AppDatabase&)> write;
        std::int64_t price;
    } cases[] = {
        {"a delta upsert",
         [](CatalogueLocalStore& local, AppDatabase&) {
             PosProduct changed = namedProduct("p1", "Milk");
             changed.priceMinor = 777;
             runTask(local.upsertProductsDelta({changed}));
         },
         777},
        {"a statement on the table",
         [](CatalogueLocalStore&, AppDatabase& database) {
             runTask(database.serializedWrite([](SqlConnection& c) {
                 // This statement bypasses the catalogue store's own methods, so a kept card can
                 // only be found stale by looking at the database. The column is in major units:
                 // 9.5 reads back as 950.
                 c.execute("UPDATE pos_product_entries SET price = 9.5 WHERE id = 'p1'");
             }));
         },
         950},
        {"a whole catalogue replaced",
         [](CatalogueLocalStore& local, AppDatabase&) {
             PosProduct again = namedProduct("p1", "Milk");
             again.priceMinor = 4200;
             runTask(local.replaceCatalog({}, {again}, "s1"));
         },
         4200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PosProduct milk = namedProduct("p1", "Milk");
        milk.priceMinor = 100;
        // Every case starts from a freshly stored price of 100, so the price left by the case
        // before it cannot make this one pass.
        store({milk, namedProduct("p2", "Tea")});
        ASSERT_EQ(priceOf("p1"), 100);
        // The second read is the one that may be served from kept cards. Without it the write
        // would not be shown to follow a repeated read.
        ASSERT_EQ(priceOf("p1"), 100);
        c.write(*local_, *database_);
        EXPECT_EQ(priceOf("p1"), c.price);
    }

    store({namedProduct("a", "A"), namedProduct("b", "B"), namedProduct("c", "C")});
    // Reads b alone, so that in the next read b is a kept card while c and a are still unread.
    runTask(local_->readProductCards({"b"}));
    std::vector<std::string> order;
    for (const PosProductCard& card : runTask(local_->readProductCards({"c", "b", "gone", "a", "b"}))) {
        order.push_back(card.face.id);
    }
    // The id without a product is left out, and the second b adds no second card: five ids asked
    // for give three cards, in the order of first mention.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(PosLocalCatalogueTest, SearchTrimsLowersAndMatchesAcrossNeighbouringEntries) {
    PosProduct milk = namedProduct("p1", "Fresh Milk");
    milk.sku = "FM-1";
    PosProduct tea = namedProduct("p2", "Tea");
    tea.brandName = "MILKY way";
    PosProduct soap = namedProduct("p3", "Soap");
    store({milk, tea, soap});
    EXPECT_EQ(productIds(read(" MILK ")), productIds(read("milk")));
    EXPECT_EQ(productIds(read("milk")), (std::vector<std::string>{"p1", "p2"}));
    // The query spans two fields: the name ends in "milk" and the sku begins with "fm", so the
    // lowered entries must stand next to each other with one space between them.
    EXPECT_EQ(productIds(read("milk fm")), (std::vector<std::string>{"p1"}));
    // A query of blanks trims to nothing and so matches all three products instead of none.
    EXPECT_EQ(productIds(read("   ")).size(), 3u);
}

// The search equals the plain rule (decode every product, lower-case haystack, substring) over a
// random catalogue, for a table of queries of hits and misses.
TEST_F(PosLocalCatalogueTest, SearchEqualsThePlainRuleOverARandomCatalogue) {
    // The fixed seed draws the same numbers on every run, so a query that fails can be tried
    // again.
    std::mt19937 random(7);
    const char* words[] = {"Sugar", "rice", "MAIZE", "oil", "Soap", "tea", "Salt", "milk"};
    std::vector<PosProduct> products;
    for (int i = 0; i < 300; ++i) {
        PosProduct p = namedProduct("p" + std::to_string(i),
                                    std::string(words[random() % 8]) + " " + std::to_string(random() % 50));
        if (random() % 2) {
            p.sku = "SKU-" + std::to_string(i);
        }
        // About one product in three gets a variant named from the same words, which gives the
        // haystacks different shapes.
        if (random() % 3 == 0) {
            p.variants = {PosVariant{.id = "v", .name = words[random() % 8]}};
        }
        products.push_back(std::move(p));
    }
    store(products);
    // The expected ids are gathered in the order of this full read, so the comparison below checks
    // the order of the results as well as their members.
    const auto all = read("");
    // The queries are already trimmed and in lower case, because the plain rule searches for them
    // as they stand. No product name holds "e t", since the space in a name is followed by a
    // number, so a hit there has to cross from one entry to the next.
    for (const std::string query : {"s", "su", "sugar 1", "sku-1", "oil 4", "zzz", "e t", "a", "milk 49"}) {
        std::vector<std::string> expected;
        for (const PosProduct& p : all) {
            if (CatalogueLocalStore::productSearchHaystack(p).find(query) != std::string::npos) {
                expected.push_back(p.id);
            }
        }
        EXPECT_EQ(productIds(read(query)), expected) << query;
    }
}

// The count sheet's category chips come from the categories the products name; reading just those
// must give what a walk of every active product of the store gives.
TEST_F(PosLocalCatalogueTest, TheCategoryCarriersGiveTheCategoriesOfEveryActiveProduct) {
    // The category id and the category record are set apart from each other: without a name the
    // product keeps its id but has no record, as p7 does.
    const auto product = [](const char* id, const char* name, std::optional<std::string> categoryId,
                            std::optional<std::string> categoryName, bool active = true) {
        PosProduct p = namedProduct(id, name);
        p.isActive = active;
        p.categoryId = categoryId;
        if (categoryName) {
            p.category = PosCategory{.id = categoryId.value_or(""), .name = *categoryName};
        }
        return p;
    };
    // C1 appears twice, once with blanks around its id, and gives one option under the later name,
    // trimmed to "drinks". C3 has a blank name first and takes "Sweet" from p8. C4 is only on an
    // inactive product, p6 has no category and C5 has no name, so none of these gives an option.
    store({product("p1", "Apple juice", "C1", "Drinks"), product("p2", "Beer", "C2", "beer"),
           product("p3", "Cider", " C1 ", "drinks "), product("p4", "Dates", "C3", "  "),
           product("p5", "Eggs", "C4", "Eggs", false), product("p6", "Figs", std::nullopt, std::nullopt),
           product("p7", "Grapes", "C5", std::nullopt), product("p8", "Honey", "C3", "Sweet")});
    // A product of another store, whose category C9 must not turn up among those of s1.
    PosProduct elsewhere = product("q1", "Other store's", "C9", "Elsewhere");
    elsewhere.storeId = "s2";
    store({elsewhere}, "s2");

    const std::vector<PosProduct> carriers = runTask(local_->readProductCategoryCarriers("s1"));

    const std::vector<PosProduct> active = runTask(local_->readProducts(false, "s1"));
    // The options are compared and not the products, so the carriers may be fewer than the active
    // products as long as the same categories come out.
    EXPECT_EQ(countCategoryOptions(carriers), countCategoryOptions(active));
    // The fixed list catches an error that both reads share. Its order ignores case: by plain
    // character order "Sweet" would come before "beer".
    const std::vector<CountCategoryOption> expected{{"C2", "beer"}, {"C1", "drinks"}, {"C3", "Sweet"}};
    EXPECT_EQ(countCategoryOptions(carriers), expected);
}

TEST_F(PosLocalCatalogueTest, AnIdStoredUnderAnotherStoreOrRepeatedDoesNotFailTheReplace) {
    const auto withBarcode = [](PosProduct p) {
        p.barcodeDetails = {PosBarcode{.id = "b1", .barcode = "1000"}};
        return p;
    };
    // Product p1 and barcode row b1 are first held by s2, then sent twice for s1. The replace has
    // to take both over, and the last of the repeated products wins.
    store({withBarcode(namedProduct("p1", "Old"))}, "s2");
    store({withBarcode(namedProduct("p1", "First")), withBarcode(namedProduct("p1", "Last"))});
    EXPECT_EQ(read("")[0].name, "Last");
    EXPECT_TRUE(runTask(local_->readProducts(true, "s2")).empty());
    // Joins the store of every row with this id into one text, so a leftover or second row would
    // show as a longer list than "s1".
    EXPECT_EQ(runTask(database_->read([](SqlConnection& connection) {
                  return connection.queryValue<std::string>(
                      "SELECT group_concat(store_id) FROM pos_barcode_index_entries WHERE id = 'b1'");
              })),
              "s1");
}

TEST_F(PosLocalCatalogueTest, EveryProductsBarcodeRowsAreStoredAndARepeatedIdKeepsItsLastRow) {
    // More products than one slice of rows, so the barcode rows of several slices are written.
    std::vector<PosProduct> products;
    for (int i = 0; i < 1201; ++i) {
        PosProduct p = namedProduct("p" + std::to_string(i), "Item " + std::to_string(i));
        p.barcodeDetails = {PosBarcode{.id = "b" + std::to_string(i), .barcode = std::to_string(1000 + i)}};
        products.push_back(std::move(p));
    }
    // Two products far apart in the list claim the same barcode id, so the later row has to win
    // even when the two are not written together.
    products[3].barcodeDetails.push_back(PosBarcode{.id = "shared", .barcode = "777"});
    products[1100].barcodeDetails.push_back(PosBarcode{.id = "shared", .barcode = "888"});
    store({namedProduct("p-old", "Old")});
    store(products);
    const auto rows = runTask(database_->read([](SqlConnection& connection) {
        SqlStatement statement = connection.prepare(
            "SELECT id, product_id, barcode FROM pos_barcode_index_entries WHERE id IN ('b0', 'b600', "
            "'b1200', "
            "'shared') ORDER BY id");
        std::vector<std::string> out;
        while (statement.step()) {
            out.push_back(statement.columnText(0) + " " + statement.columnText(1) + " " +
                          statement.columnText(2));
        }
        SqlStatement count = connection.prepare("SELECT COUNT(*) FROM pos_barcode_index_entries");
        count.step();
        out.push_back(std::to_string(count.columnInt64(0)));
        return out;
    }));
    // The ids sort as text, which puts b1200 before b600. The total is 1201 products with a
    // barcode each, plus one row for the shared id, which makes 1202.
    EXPECT_EQ(rows, (std::vector<std::string>{"b0 p0 1000", "b1200 p1200 2200", "b600 p600 1600",
                                              "shared p1100 888", "1202"}));
}

TEST_F(PosLocalCatalogueTest, AHiddenCostKeepsTheStoredCost) {
    PosProduct stored = namedProduct("p1", "Milk");
    stored.costMinor = 700;
    store({stored});
    PosProduct hidden = namedProduct("p1", "Milk");
    // The service hid the cost, so the amount in this product means nothing. The replace must
    // carry the 700 over from the stored row; p2 has no earlier row and stays at 0.
    hidden.costVisible = false;
    PosProduct fresh = namedProduct("p2", "Tea");
    fresh.costVisible = false;
    store({hidden, fresh});
    const auto read = runTask(local_->readProducts(true, "s1"));
    EXPECT_EQ(read[0].costMinor, 700);
    EXPECT_EQ(read[1].costMinor, 0);
}

TEST_F(PosLocalCatalogueTest, CostUnseenFlagIsSetAndCleared) {
    EXPECT_FALSE(runTask(local_->catalogCostUnseen()));
    runTask(local_->setCatalogCostUnseen(true));
    EXPECT_TRUE(runTask(local_->catalogCostUnseen()));
    runTask(local_->setCatalogCostUnseen(false));
    EXPECT_FALSE(runTask(local_->catalogCostUnseen()));
}

TEST(PosBarcodeIndexRowsTest, RowsOfDetailsPrimaryAndVariants) {
    // No database is given, as the rows are worked out from the product alone.
    CatalogueLocalStore local(nullptr);
    PosProduct p = namedProduct("p1", "Milk");
    p.primaryBarcode = "   ";
    // Neither detail has an id, so both get the same fallback id and become one row. The blank
    // primary barcode gives none, and v1, whose two barcodes are equal, gives one, which leaves
    // three rows with v2.
    p.barcodeDetails = {PosBarcode{.barcode = "12 34"}, PosBarcode{.barcode = "12 34"}};
    p.variants = {PosVariant{.id = "v1", .variantKey = "big", .barcode = "55", .primaryBarcode = "55"},
                  PosVariant{.id = "v2", .barcode = "66"}};
    const auto rows = local._barcodeIndexCompanionsForProduct(p);
    ASSERT_EQ(rows.size(), 3u);
    // The fallback id uses the barcode without its spaces, while the row keeps the barcode as it
    // was written.
    EXPECT_EQ(rows[0].id.value(), "fallback:p1:item:item:1234");
    EXPECT_EQ(rows[0].barcode.value(), "12 34");
    EXPECT_TRUE(rows[1].isPrimary.value());
    // A variant is referred to by its key when it has one, and otherwise by its id, as v2 is
    // below.
    EXPECT_EQ(rows[1].contextReference.value(), std::optional<std::string>("big"));
    EXPECT_FALSE(rows[2].isPrimary.value());
    EXPECT_EQ(rows[2].contextReference.value(), std::optional<std::string>("v2"));
}

TEST(PosCatalogueMergeTest, PendingSaleKeepsLocalStockEvenWhenTheServiceIsNewer) {
    PosProduct local = namedProduct("p1", "Milk");
    local.stockOnHand = 3;
    local.variants = {PosVariant{.id = "v1", .name = "Big", .stockOnHand = 2}};
    local.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(1);
    PosProduct remote = namedProduct("p1", "Milk 2");
    remote.stockOnHand = 10;
    // The variant's id differs from the local one, so the two can be paired only by name, with
    // blanks and case ignored.
    remote.variants = {PosVariant{.id = "other", .name = "  BIG ", .stockOnHand = 9}};
    remote.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(2);

    const PosProduct kept = PosRepository::_mergeCatalogRefreshProduct(true, local, remote);
    EXPECT_EQ(kept.name, "Milk 2");
    EXPECT_EQ(kept.stockOnHand, 3);
    EXPECT_EQ(kept.variants[0].stockOnHand, 2);
    // With no sale pending the newer side decides the stock, so the service's 10 is taken.
    EXPECT_EQ(PosRepository::_mergeCatalogRefreshProduct(false, local, remote).stockOnHand, 10);
    // Equal sync times do not make the service newer, and the local stock of 3 stays.
    remote.lastSyncedAt = local.lastSyncedAt;
    EXPECT_EQ(PosRepository::_mergeCatalogRefreshProduct(false, local, remote).stockOnHand, 3);
}

TEST(PosCatalogueCategoriesTest, UniqueByTrimmedIdLastWinsAtFirstPlaceThenSorted) {
    // A lone category is kept even without an id, whereas the one named "gone" in the longer list
    // below is dropped.
    const std::vector<PosCategory> one{PosCategory{.id = "", .name = "x"}};
    EXPECT_EQ(PosRepository::_orderedUniqueCategories(one).size(), 1u);
    // " a " trims to the id of the first entry and replaces it, name and sort order together. A2
    // and Z then share sort order 0, and A2 comes first.
    const auto out = PosRepository::_orderedUniqueCategories(
        {PosCategory{.id = "a", .name = "b", .sortOrder = 1}, PosCategory{.id = "", .name = "gone"},
         PosCategory{.id = " a ", .name = "A2", .sortOrder = 0},
         PosCategory{.id = "c", .name = "Z", .sortOrder = 0}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "A2");
    EXPECT_EQ(out[1].name, "Z");
}

}  // namespace
}  // namespace nelvo
