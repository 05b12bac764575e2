#include "features/products/data/product_search_index.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/decoded_product_cache.h"
#include "features/products/data/search_index_copy.h"
#include "features/products/domain/pos_advanced_filters.h"
#include "features/products/domain/pos_content_name.h"
#include "features/products/domain/pos_product_card_text.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "l10n/localized_content.h"
#include "local_stores.h"
#include "manual_timers.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

namespace nelvo {
namespace {

using test::runTask;

std::vector<std::string> ids(const std::vector<PosProduct>& products) {
    std::vector<std::string> out;
    for (const auto& p : products) {
        out.push_back(p.id);
    }
    return out;
}

ProductSearchEntry entry(std::string id, std::string haystack) {
    return ProductSearchEntry{.id = id, .haystack = std::move(haystack), .deduplicationKey = id};
}

TEST(ProductSearchIndexTest, AMatchLiesWithinOneProductsText) {
    // Texts longer than one scanned block, so that matches straddle the blocks too.
    const std::string longText(40, 'x');
    const ProductSearchIndex index({entry("a", "milk"), entry("b", "tea " + longText + "end"), entry("c", ""),
                                    entry("d", longText + "milk")});
    struct Case {
        std::string needle;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3}}, {"milk", {0, 3}}, {"k", {0, 3}},         {"milk\ntea", {}},
        {"\n", {}},         {"kt", {}},       {"xend", {1}},         {"xxxxxxxxxxxxxxxxxxm", {3}},
        {"milkmilk", {}},   {"tea x", {1}},   {longText + "e", {1}}, {"d", {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.match(c.needle, {.includeInactive = true}), c.expected) << c.needle;
    }
}

TEST(ProductSearchIndexTest, DuplicatesKeepTheBestAtTheFirstMatchesPlace) {
    auto dup = [](std::string id, std::string text, std::int64_t score, std::int64_t synced) {
        return ProductSearchEntry{.id = std::move(id),
                                  .haystack = std::move(text),
                                  .deduplicationKey = "k",
                                  .deduplicationScore = score,
                                  .lastSyncedMillis = synced};
    };
    const ProductSearchIndex index({dup("p10", "apple", 1, 0), entry("x", "apricot"),
                                    dup("p2", "apple pie", 1, 0), dup("p3", "banana apple", 0, 9)});
    // Equal scores and times: the greater id by code units ("p2" > "p10") wins.
    EXPECT_EQ(index.match("ap", {.includeInactive = true}), (std::vector<std::uint32_t>{2, 1}));
    // Among the matches only: without "p2" the first one stands.
    EXPECT_EQ(index.match("apple", {.includeInactive = true}), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(index.match("banana", {.includeInactive = true}), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(index.match("ap", {.includeInactive = true, .deduplicate = false}),
              (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

// A generated shop's texts as the index keeps them: names in Latin, accented and Arabic letters,
// SKUs and barcodes; enough of them for many runs of texts.
std::vector<ProductSearchEntry> generatedShop(std::mt19937& random, int count, int firstId) {
    const char* words[] = {"sugar",  "rice", "maize flour", "huile", "savon", "thé",     "çafé",
                           "ÿaourt", "سكر",  "أرز",         "حليب",  "زيت",   "produto", "pièce"};
    std::vector<ProductSearchEntry> entries;
    for (int i = 0; i < count; ++i) {
        const int n = firstId + i;
        const std::string name = std::string(words[random() % 14]) + " " + std::to_string(random() % 997);
        const std::string sku = "sku-" + std::to_string(n);
        std::string haystack = name + " " + words[random() % 14] + " " + sku + " " +
                               std::to_string(6001000000000LL + n) + " brand " +
                               std::to_string(random() % 60);
        if (random() % 7 == 0) {
            haystack += " " + std::to_string(7001000000000LL + (random() % 100000));
        }
        entries.push_back(ProductSearchEntry{.id = "p" + std::to_string(n),
                                             .rowid = n + 1,
                                             .name = name,
                                             .haystack = std::move(haystack),
                                             .nameAndSku = name + " " + sku,
                                             .deduplicationKey = "p" + std::to_string(n)});
    }
    std::sort(entries.begin(), entries.end(), [](const ProductSearchEntry& a, const ProductSearchEntry& b) {
        return a.name != b.name ? a.name < b.name : a.id < b.id;
    });
    return entries;
}

// What the index answers equals a substring test of every product's text, whatever the needle:
// one or two letters, accented and Arabic letters, SKUs, barcodes, misses; on the index as built
// and on one patched by a write, whose runs of texts were partly copied and partly made again.
TEST(ProductSearchIndexTest, IndexedMatchesEqualASubstringTestOfEveryText) {
    std::mt19937 random(7);
    std::vector<ProductSearchEntry> entries = generatedShop(random, 6000, 0);
    const ProductSearchIndex built(entries);
    std::vector<ProductSearchEntry> added = generatedShop(random, 40, 100000);
    std::vector<std::int64_t> changed;
    for (int i = 0; i < 6000; i += 97) {
        changed.push_back(i + 1);
    }
    std::sort(changed.begin(), changed.end());
    const std::optional<ProductSearchIndex> patched = built.withChanges(changed, added);
    ASSERT_TRUE(patched.has_value());
    const ProductSearchIndex builtForSearch(entries, ProductSearchIndex::Parts::search);
    const std::optional<ProductSearchIndex> patchedForSearch = builtForSearch.withChanges(changed, added);
    ASSERT_TRUE(patchedForSearch.has_value());

    const std::string needles[] = {"s",
                                   "a",
                                   "z",
                                   "q",
                                   "é",
                                   "ç",
                                   "ÿ",
                                   "ش",
                                   "س",
                                   "su",
                                   "ce",
                                   "zq",
                                   "qq",
                                   "9x",
                                   "ي",
                                   "سك",
                                   "سكر",
                                   "حليب 1",
                                   "زيت 99",
                                   "thé",
                                   "çafé 1",
                                   "ÿaourt 9",
                                   "pièce 12",
                                   "sku-1",
                                   "sku-5999",
                                   "sku-100039",
                                   "sku-99999",
                                   "6001000004",
                                   "600100000599",
                                   "0001",
                                   "00012",
                                   "1234",
                                   "99999",
                                   "a 1234",
                                   "60010000001234",
                                   "7001000",
                                   "brand 59",
                                   "e 1",
                                   "r 9",
                                   "9 s",
                                   "maize flour 3",
                                   "flour 1 rice",
                                   "qqqqqqqqqqqq",
                                   "zzz-no-such",
                                   "produto 7",
                                   " ",
                                   "1 b",
                                   "\n"};
    const auto plain = [](const ProductSearchIndex& index, const std::vector<ProductSearchEntry>& listed,
                          ProductSearchIndex::Text which, const std::string& needle) {
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < listed.size(); ++i) {
            const std::string& text =
                which == ProductSearchIndex::Text::haystack ? listed[i].haystack : listed[i].nameAndSku;
            if (text.find(needle) != std::string::npos) {
                found.push_back(i);
            }
        }
        EXPECT_EQ(index.size(), listed.size());
        return found;
    };
    // The patched index's list: the unchanged entries and the added ones, in name order.
    std::vector<ProductSearchEntry> patchedList;
    for (const ProductSearchEntry& e : entries) {
        if (!std::binary_search(changed.begin(), changed.end(), e.rowid)) {
            patchedList.push_back(e);
        }
    }
    patchedList.insert(patchedList.end(), added.begin(), added.end());
    std::sort(patchedList.begin(), patchedList.end(),
              [](const ProductSearchEntry& a, const ProductSearchEntry& b) {
                  return a.name != b.name ? a.name < b.name : a.id < b.id;
              });
    const struct {
        const char* name;
        const ProductSearchIndex& index;
        const std::vector<ProductSearchEntry>& listed;
    } indexes[] = {{"built", built, entries},
                   {"patched", *patched, patchedList},
                   {"search parts only", builtForSearch, entries},
                   {"search parts only, patched", *patchedForSearch, patchedList}};
    for (const auto& c : indexes) {
        for (const auto which : {ProductSearchIndex::Text::haystack, ProductSearchIndex::Text::nameAndSku}) {
            for (const std::string& needle : needles) {
                SCOPED_TRACE(std::string(c.name) + " [" + needle + "]");
                const ProductSearchIndex::Filter filter{
                    .includeInactive = true, .deduplicate = false, .text = which};
                const std::vector<std::uint32_t> expected = plain(c.index, c.listed, which, needle);
                EXPECT_EQ(c.index.match(needle, filter), expected);
                // Read a stretch at a time, stopping inside runs and going on from there.
                ProductSearchIndex::MatchState state = c.index.startMatch(needle, filter);
                for (std::size_t stretch = 1; !state.complete; stretch += 37) {
                    c.index.readMatches(state, state.found.size() + stretch);
                }
                EXPECT_EQ(state.found, expected);
            }
        }
    }
}

// Runs are tested 64 to a block. A needle that only the last run of a block, the first run of the
// next or the last run of all holds is still found there, on an index as built and as patched: by
// a late write (the early blocks kept as they were) and by an early one (every run moved by one
// text, the blocks made again).
TEST(ProductSearchIndexTest, NeedlesInTheRunsAtTheEdgesOfABlockAreFound) {
    // Texts of 1,023 bytes and a line feed: eight to a run, 512 to a block of 64 runs.
    constexpr int kTexts = 1700;
    const std::map<int, std::string> marks = {{0, "mark zq0"},    {511, "mark zq1"},  {512, "mark zq2"},
                                              {1023, "mark zq3"}, {1535, "zq4 mark"}, {1699, "mark zq5"}};
    // No k, m, q or z: only the marked texts hold them.
    const std::string letters = "abcdefghijlnoprstuvwxy ";
    std::mt19937 random(11);
    const auto entryAt = [&](int i, const std::string& mark) {
        char name[8];
        std::snprintf(name, sizeof name, "t%04d", i);
        std::string text = std::string(name) + " " + mark + " ";
        while (text.size() < 1023) {
            text += letters[random() % letters.size()];
        }
        return ProductSearchEntry{.id = name,
                                  .rowid = i + 1,
                                  .name = name,
                                  .haystack = text,
                                  .nameAndSku = text,
                                  .deduplicationKey = name};
    };
    std::vector<ProductSearchEntry> entries;
    for (int i = 0; i < kTexts; ++i) {
        const auto mark = marks.find(i);
        entries.push_back(entryAt(i, mark == marks.end() ? std::string() : mark->second));
    }
    const ProductSearchIndex built(entries);
    // A late write: text 1600 gains a mark.
    std::vector<ProductSearchEntry> late = entries;
    late[1600] = entryAt(1600, "mark zq6");
    const std::optional<ProductSearchIndex> patchedLate = built.withChanges({1601}, {late[1600]});
    ASSERT_TRUE(patchedLate.has_value());
    // An early write: text 3 goes.
    std::vector<ProductSearchEntry> early = entries;
    early.erase(early.begin() + 3);
    const std::optional<ProductSearchIndex> patchedEarly = built.withChanges({4}, {});
    ASSERT_TRUE(patchedEarly.has_value());

    const struct {
        const char* name;
        const ProductSearchIndex& index;
        const std::vector<ProductSearchEntry>& listed;
    } indexes[] = {{"built", built, entries},
                   {"patched late", *patchedLate, late},
                   {"patched early", *patchedEarly, early}};
    for (const auto& c : indexes) {
        ASSERT_EQ(c.index.size(), c.listed.size());
        for (const std::string needle : {"mark", "zq", "zq1", "zq2", "zq3", "zq4", "zq5", "zq6", "k", "m z",
                                         "ark zq", "4 mark", "t1699", "t0512"}) {
            SCOPED_TRACE(std::string(c.name) + " [" + needle + "]");
            std::vector<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < c.listed.size(); ++i) {
                if (c.listed[i].haystack.find(needle) != std::string::npos) {
                    expected.push_back(i);
                }
            }
            EXPECT_EQ(c.index.match(needle, {.includeInactive = true, .deduplicate = false}), expected);
            // Read one at a time: each stretch starts inside a block, past the runs already read.
            ProductSearchIndex::MatchState state =
                c.index.startMatch(needle, {.includeInactive = true, .deduplicate = false});
            while (!state.complete) {
                c.index.readMatches(state, state.found.size() + 1);
            }
            EXPECT_EQ(state.found, expected);
        }
    }
}

class ProductSearchTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        std::shared_ptr<AppDatabase> database = file_->open();
        SearchIndexCopy::of(*database, timers_.factory());
        local_ = std::make_shared<CatalogueLocalStore>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = local_;
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        repository_ = std::make_shared<PosRepository>(std::move(collaborators));
    }

    // The plain rule: every stored product decoded, its haystack tested, then the duplicates
    // removed.
    std::vector<std::string> plainRule(const std::string& query, bool inactive,
                                       const std::optional<std::string>& category) {
        const std::string needle = QString::fromStdString(query).trimmed().toLower().toStdString();
        std::vector<PosProduct> kept;
        for (PosProduct& p : runTask(local_->readProducts(true, "s1"))) {
            if ((inactive || p.isActive) && (!category || category->empty() || p.categoryId == category) &&
                CatalogueLocalStore::productSearchHaystack(p).find(needle) != std::string::npos) {
                kept.push_back(std::move(p));
            }
        }
        return ids(PosRepository::_deduplicateProducts(std::move(kept)));
    }

    // A keystroke's listing of 3 ids (with their cards) read on 5 ids at a time to its end, as the
    // grid reads it while it scrolls: every id of the list once, in its order.
    std::vector<std::string> listedInStretches(const std::string& query, bool inactive,
                                               const std::optional<std::string>& category) {
        ProductListing listing = runTask(
            repository_->productListing(PosRepository::listSearch(inactive, "s1", query, category), 3));
        std::vector<std::string> listed = listing.ids;
        std::vector<std::string> carded;
        for (const PosProductCard& card : listing.cards) {
            carded.push_back(card.face.id);
        }
        EXPECT_EQ(carded, listed);
        EXPECT_EQ(bool(listing.more), listed.size() == 3);
        while (listing.more) {
            const std::vector<std::string> next = runTask(listing.more(5));
            listed.insert(listed.end(), next.begin(), next.end());
            if (next.size() < 5) {
                EXPECT_TRUE(runTask(listing.more(5)).empty());
                break;
            }
        }
        return listed;
    }

    // A start: the store, the repository and the database made again on the same file.
    void restart() {
        std::shared_ptr<AppDatabase> database = local_->database();
        local_.reset();
        repository_.reset();
        runTask(database->close());
        database.reset();
        SetUp();
    }

    // Time passes past the pause in the searches after which the index is kept in the database,
    // and the copy's writes are waited for.
    void afterAPause() {
        timers_.advance(SearchIndexCopy::kQuietSpell);
        runTask(SearchIndexCopy::of(*local_->database()).settled());
    }

    test::ManualTimers timers_;
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<CatalogueLocalStore> local_;
    std::shared_ptr<PosRepository> repository_;
};

PosProduct randomProduct(std::mt19937& random, int i) {
    const char* words[] = {"Sugar", "rice", "MAIZE", "oil", "Soap", "tea", "Salt", "milk", "Ÿaourt", "Çafé"};
    auto word = [&] { return std::string(words[random() % 10]); };
    PosProduct p;
    p.id = "p" + std::to_string(i);
    p.storeId = "s1";
    p.name = word() + " " + std::to_string(random() % 40);
    p.isActive = random() % 5 != 0;
    if (random() % 2) {
        p.sku = "SKU-" + std::to_string(random() % 150);  // repeats make duplicates
    }
    if (random() % 3 == 0) {
        p.localizedName.set("fr", word());
        p.localizedName.set("ar", "");
    }
    if (random() % 3 == 0) {
        p.categoryId = "c" + std::to_string(random() % 3);
        p.category = PosCategory{.id = *p.categoryId, .name = word()};
        p.category->localizedName.set("pt", "Categoria " + word());
    }
    if (random() % 4 == 0) {
        p.primaryBarcode = "600" + std::to_string(random() % 90);
        p.barcodes = {*p.primaryBarcode};
    }
    if (random() % 3 == 0) {
        p.units = {PosUnit{.id = "u", .code = "PCS", .name = word()}};
    }
    if (random() % 3 == 0) {
        p.variants = {PosVariant{.id = "v", .name = word(), .sku = "V-" + std::to_string(i)}};
    }
    if (random() % 5 == 0) {
        p.modifierGroups = {PosModifierGroup{.id = "g", .name = word()}};
    }
    if (random() % 2) {
        p.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(std::int64_t(random() % 3) * 1000);
    }
    return p;
}

// Ids from the index, with every filter and the duplicates removed, equal the plain rule over a
// random catalogue, before and after a write changes the catalogue.
TEST_F(ProductSearchTest, IndexedIdsEqualThePlainRuleOverARandomCatalogue) {
    std::mt19937 random(11);
    std::vector<PosProduct> products;
    for (int i = 0; i < 400; ++i) {
        products.push_back(randomProduct(random, i));
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    const std::vector<std::string> queries{"",    "s",         " SU ", "sugar 1", "sku-1", "oil 4",
                                           "zzz", "e t",       "a",    "é",       "ÇAF",   "600",
                                           "pcs", "categoria", "1 s",  "milk 3",  "v-3",   "ÿ"};
    const std::vector<std::optional<std::string>> categories{std::nullopt, std::string(), std::string("c1")};
    auto compareAll = [&] {
        for (const std::string& query : queries) {
            for (const bool inactive : {false, true}) {
                for (const auto& category : categories) {
                    SCOPED_TRACE(query + (inactive ? " +inactive " : " ") + category.value_or("-"));
                    const auto expected = plainRule(query, inactive, category);
                    EXPECT_EQ(runTask(repository_->productIds(inactive, "s1", query, category)), expected);
                    EXPECT_EQ(ids(runTask(repository_->products(inactive, "s1", query, category))), expected);
                    EXPECT_EQ(listedInStretches(query, inactive, category), expected);
                }
            }
        }
    };
    compareAll();
    products[3].name = "Brand new sugar";
    products.erase(products.begin() + 10);
    runTask(local_->replaceCatalog({}, products, "s1"));
    compareAll();

    // Small writes patch the index in place of a rebuild; each must leave it equal to the rule.
    auto database = local_->database();
    const std::vector<std::function<void()>> writes{
        [&] {
            products[5].name = "Aaa first now";
            runTask(local_->upsertProduct(products[5]));
        },
        [&] {
            products[7].sku = products[8].sku = "SKU-DUP";  // a new duplicate pair
            products[7].isActive = true;
            runTask(local_->upsertProductsDelta({products[7], products[8]}));
        },
        [&] {
            PosProduct added = randomProduct(random, 1000);
            added.name = "Zebra milk";
            runTask(local_->upsertProductsDelta({added, randomProduct(random, 1001)}));
        },
        [&] {
            products[9].storeId = "s2";  // moved away from the searched store
            products[11].isActive = !products[11].isActive;
            runTask(local_->upsertProductsDelta({products[9], products[11]}));
        },
        [&] {
            runTask(database->serializedWrite([](SqlConnection& c) {
                c.exec("DELETE FROM pos_product_entries WHERE id IN ('p12', 'p13')");
            }));
        },
        [&] {
            runTask(local_->upsertProductsDelta({products[20], products[21]}));  // unchanged
        },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE("after write " + std::to_string(i));
        writes[i]();
        compareAll();
    }
}

// A sale's stock change patches that product's stock figure and leaves every text and order as it
// was; a renamed product builds the index anew.
TEST_F(ProductSearchTest, StockOnlyWritesKeepTheIndex) {
    std::mt19937 random(5);
    std::vector<PosProduct> products;
    for (int i = 0; i < 50; ++i) {
        products.push_back(randomProduct(random, i));
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    auto database = local_->database();
    auto indexOf = [&](ProductSearchIndex::Parts parts) {
        return runTask(database->read(
            [&](SqlConnection& connection) { return local_->productSearchIndex(connection, "s1", parts); }));
    };
    auto currentIndex = [&] { return indexOf(ProductSearchIndex::Parts::everything); };
    // The sale screens' index keeps no stock figure, so a stock change leaves that very index.
    const auto searchOnly = indexOf(ProductSearchIndex::Parts::search);
    EXPECT_EQ(searchOnly->parts(), ProductSearchIndex::Parts::search);
    products[7].stockOnHand = 11;
    runTask(database->serializedWrite(
        [&](SqlConnection& connection) { local_->updateProductStock(connection, products[7]); }));
    EXPECT_EQ(indexOf(ProductSearchIndex::Parts::search), searchOnly);

    // The products page asks for everything; the sale screens then read that same index.
    const auto before = currentIndex();
    EXPECT_EQ(before->parts(), ProductSearchIndex::Parts::everything);
    EXPECT_EQ(indexOf(ProductSearchIndex::Parts::search), before);
    products[4].stockOnHand = 3;
    runTask(database->serializedWrite(
        [&](SqlConnection& connection) { local_->updateProductStock(connection, products[4]); }));
    const auto patched = currentIndex();
    ASSERT_EQ(patched->size(), before->size());
    for (std::uint32_t i = 0; i < patched->size(); ++i) {
        EXPECT_EQ(patched->id(i), before->id(i));
        EXPECT_EQ(patched->name(i), before->name(i));
        EXPECT_EQ(patched->stockOnHand(i), patched->id(i) == products[4].id ? 3.0 : before->stockOnHand(i));
    }
    products[4].name = "Renamed";
    runTask(local_->upsertProduct(products[4]));
    EXPECT_NE(currentIndex(), before);
}

// Rows written without the derived columns (older files, writers that leave them out) are found
// the same way.
TEST_F(ProductSearchTest, RowsWithoutDerivedColumnsAreDecodedForTheIndex) {
    PosProduct milk;
    milk.id = "p1";
    milk.storeId = "s1";
    milk.name = "Fresh milk";
    milk.units = {PosUnit{.id = "u", .code = "LTR", .name = "Litre"}};
    runTask(local_->replaceCatalog({}, {milk}, "s1"));
    auto database = local_->database();
    runTask(database->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_product_entries SET search_text = NULL, deduplication_key = NULL");
    }));
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "ltr")), std::vector<std::string>{"p1"});
    EXPECT_EQ(ids(runTask(repository_->productsByIds({"gone", "p1"}))), std::vector<std::string>{"p1"});
}

// What the database keeps of the index between starts, counted: the copy (its head, once whole),
// the product rows written since it was made, and the copy's chunks.
struct KeptIndex {
    std::int64_t copies = 0;
    std::int64_t changedRows = 0;
    std::int64_t chunks = 0;
};

KeptIndex keptIndex(AppDatabase& database) {
    return runTask(database.read([](SqlConnection& c) {
        return KeptIndex{
            c.queryValue<std::int64_t>("SELECT count(*) FROM pos_product_search_snapshot").value_or(-1),
            c.queryValue<std::int64_t>("SELECT count(*) FROM pos_product_search_changes").value_or(-1),
            c.queryValue<std::int64_t>("SELECT count(*) FROM pos_product_search_snapshot_chunks")
                .value_or(-1)};
    }));
}

// A start reads the index the last one kept in the database, patched with every write since (of
// any writer: edits, delta pulls, a row deleted by hand, a product moved to another store), and
// answers as the rule over the stored products does; the copy is of one store and one kind.
TEST_F(ProductSearchTest, AStartReadsTheKeptIndexPatchedWithTheWritesSince) {
    std::mt19937 random(17);
    std::vector<PosProduct> products;
    for (int i = 0; i < 300; ++i) {
        products.push_back(randomProduct(random, i));
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    std::shared_ptr<AppDatabase> database = local_->database();
    EXPECT_EQ(keptIndex(*database).copies, 0);
    runTask(repository_->productIds(false, "s1", "s"));
    // The copy is written once the searches pause.
    afterAPause();
    EXPECT_EQ(keptIndex(*database).copies, 1);
    EXPECT_EQ(keptIndex(*database).changedRows, 0);

    products[5].name = "Aaa first now";
    runTask(local_->upsertProduct(products[5]));
    products[7].sku = products[8].sku = "SKU-DUP";
    PosProduct added = randomProduct(random, 1000);
    added.name = "Zebra milk";
    products[9].storeId = "s2";
    runTask(local_->upsertProductsDelta({products[7], products[8], added, products[9]}));
    runTask(database->serializedWrite(
        [](SqlConnection& c) { c.exec("DELETE FROM pos_product_entries WHERE id IN ('p12', 'p13')"); }));
    products[20].stockOnHand = 99;
    runTask(database->serializedWrite(
        [&](SqlConnection& connection) { local_->updateProductStock(connection, products[20]); }));
    EXPECT_EQ(keptIndex(*database).changedRows, 8);

    const std::vector<std::string> queries{"", "s", "aaa", "sku-dup", "zebra", "milk 3", "é", "600", "zzz"};
    const auto expected = [&] {
        std::map<std::string, std::vector<std::string>> rule;
        for (const std::string& query : queries) {
            rule[query] = plainRule(query, true, std::nullopt);
        }
        return rule;
    }();
    database.reset();
    restart();
    for (const std::string& query : queries) {
        SCOPED_TRACE(query);
        EXPECT_EQ(runTask(repository_->productIds(true, "s1", query)), expected.at(query));
        EXPECT_EQ(listedInStretches(query, true, std::nullopt), expected.at(query));
    }
    // A few changes since are patched in at every start; the copy stays as it was.
    afterAPause();
    EXPECT_EQ(keptIndex(*local_->database()).copies, 1);
    EXPECT_EQ(keptIndex(*local_->database()).changedRows, 8);

    // The products page asks for more than the copy holds, and the other store has none: both are
    // built from the products and kept in turn, so the copy is now the other store's.
    const ProductSearchRequest byFilter{.storeId = "s1",
                                        .query = "sugar",
                                        .includeInactive = true,
                                        .deduplicate = false,
                                        .text = ProductSearchIndex::Text::filter};
    std::vector<std::string> filtered;
    for (const PosProduct& p : runTask(local_->readProducts(true, "s1"))) {
        if (CatalogueLocalStore::productFilterText(p).find("sugar") != std::string::npos) {
            filtered.push_back(p.id);
        }
    }
    EXPECT_EQ(runTask(local_->searchProductIds(byFilter)), filtered);
    EXPECT_EQ(runTask(repository_->productIds(true, "s2", "")), std::vector<std::string>{"p9"});
    afterAPause();
    EXPECT_EQ(
        runTask(local_->database()->read([](SqlConnection& c) {
            return c
                .queryValue<std::string>("SELECT store_id || ':' || parts FROM pos_product_search_snapshot")
                .value_or("none");
        })),
        "s2:0");
}

// Past a few thousand changed rows (a full refresh, a large delta) the copy is dropped with its
// log, and a damaged copy is not searched: either way a start builds the index from the products
// and keeps that one.
TEST_F(ProductSearchTest, ACopyPassedByManyWritesOrDamagedIsBuiltAgain) {
    std::vector<PosProduct> products;
    for (int i = 0; i < 50; ++i) {
        PosProduct p;
        p.id = "p" + std::to_string(i);
        p.storeId = "s1";
        p.name = "Tea " + std::to_string(i);
        products.push_back(p);
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    std::shared_ptr<AppDatabase> database = local_->database();
    runTask(repository_->productIds(false, "s1", "tea"));
    afterAPause();
    ASSERT_EQ(keptIndex(*database).copies, 1);

    std::vector<PosProduct> many;
    for (int i = 0; i < 4100; ++i) {
        PosProduct p;
        p.id = "n" + std::to_string(i);
        p.storeId = "s1";
        p.name = "Rice " + std::to_string(i);
        many.push_back(p);
    }
    runTask(local_->upsertProductsDelta(many));
    EXPECT_EQ(keptIndex(*database).copies, 0);
    EXPECT_EQ(keptIndex(*database).changedRows, 0);
    // No copy, nothing logged.
    runTask(local_->upsertProduct(products[0]));
    EXPECT_EQ(keptIndex(*database).changedRows, 0);

    database.reset();
    restart();
    database = local_->database();
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "rice 409")).size(), 11u);
    afterAPause();
    ASSERT_EQ(keptIndex(*database).copies, 1);

    for (const char* damage : {"UPDATE pos_product_search_snapshot_chunks SET data = zeroblob(length(data))",
                               "UPDATE pos_product_search_snapshot SET bytes = bytes + 1",
                               "DELETE FROM pos_product_search_snapshot_chunks"}) {
        SCOPED_TRACE(damage);
        runTask(database->serializedWrite([&](SqlConnection& c) { c.exec(damage); }));
        database.reset();
        restart();
        database = local_->database();
        EXPECT_EQ(runTask(repository_->productIds(false, "s1", "tea 49")).size(), 1u);
        EXPECT_EQ(runTask(repository_->productIds(false, "s1", "rice 409")).size(), 11u);
        afterAPause();
        EXPECT_EQ(keptIndex(*database).copies, 1);
    }
}

// Products whose texts make an index of several chunks of the database's copy.
std::vector<PosProduct> longNamedProducts(int count) {
    std::vector<PosProduct> products;
    for (int i = 0; i < count; ++i) {
        PosProduct p;
        p.id = "p" + std::to_string(i);
        p.storeId = "s1";
        p.name = "Tea " + std::to_string(i) + " " + std::string(400, char('a' + i % 26));
        products.push_back(p);
    }
    return products;
}

// The pause in the searches passes and the copy's first row is written: from then on no copy is
// read until this one is whole.
void untilACopyIsUnderWay(test::ManualTimers& timers, AppDatabase& database) {
    timers.advance(SearchIndexCopy::kQuietSpell);
    QElapsedTimer waited;
    waited.start();
    for (KeptIndex kept = keptIndex(database); kept.copies != 0 || kept.chunks == 0;
         kept = keptIndex(database)) {
        ASSERT_LT(waited.elapsed(), 10'000) << "no row of the copy was written";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Once the searches pause, the copy is written a row a write: a search that comes meanwhile is
// answered after a row, the rest waits for the next pause, and the rows read back whole.
TEST_F(ProductSearchTest, TheCopyIsWrittenInChunksBetweenTheSearches) {
    runTask(local_->replaceCatalog({}, longNamedProducts(4000), "s1"));
    std::shared_ptr<AppDatabase> database = local_->database();
    runTask(repository_->productIds(false, "s1", "tea"));
    untilACopyIsUnderWay(timers_, *database);
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "tea 3999")).size(), 1u);
    runTask(database->serializedWrite([](SqlConnection&) {}));
    const KeptIndex paused = keptIndex(*database);
    EXPECT_EQ(paused.copies, 0);
    EXPECT_GE(paused.chunks, 1);
    runTask(database->serializedWrite([](SqlConnection&) {}));
    EXPECT_EQ(keptIndex(*database).chunks, paused.chunks);

    afterAPause();
    const KeptIndex whole = keptIndex(*database);
    EXPECT_EQ(whole.copies, 1);
    EXPECT_GT(whole.chunks, paused.chunks + 1);
    // A row changed behind the triggers' back shows which index a start searches: the copy's.
    runTask(database->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_product_entries SET name = 'Coffee', search_text = 'coffee' WHERE id = 'p7'");
        c.exec("DELETE FROM pos_product_search_changes");
    }));
    database.reset();
    restart();
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "tea 7 h")), std::vector<std::string>{"p7"});
    EXPECT_TRUE(runTask(repository_->productIds(false, "s1", "coffee")).empty());
}

// A product written before the copy's last chunk ends it: a start after that builds the index from
// the products, and the copy under way when the product is written is dropped, the index read
// after the write being kept instead.
TEST_F(ProductSearchTest, ACopyCutShortByAProductWriteIsNeverRead) {
    std::vector<PosProduct> products = longNamedProducts(4000);
    runTask(local_->replaceCatalog({}, products, "s1"));
    std::shared_ptr<AppDatabase> database = local_->database();
    const auto startCopyThenSearch = [&] {
        untilACopyIsUnderWay(timers_, *database);
        runTask(repository_->productIds(false, "s1", "tea 1"));
        runTask(database->serializedWrite([](SqlConnection&) {}));
        ASSERT_EQ(keptIndex(*database).copies, 0);
        ASSERT_GE(keptIndex(*database).chunks, 1);
    };
    runTask(repository_->productIds(false, "s1", "tea"));
    startCopyThenSearch();
    products[3].name = "Coffee";
    runTask(local_->upsertProduct(products[3]));
    database.reset();
    restart();
    database = local_->database();
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "coffee")), std::vector<std::string>{"p3"});
    EXPECT_TRUE(runTask(repository_->productIds(false, "s1", "tea 3 d")).empty());
    afterAPause();
    EXPECT_EQ(keptIndex(*database).copies, 1);

    // The products page's index replaces it; a product written between its chunks ends that copy.
    const ProductSearchRequest byFilter{
        .storeId = "s1", .query = "tea", .deduplicate = false, .text = ProductSearchIndex::Text::filter};
    EXPECT_EQ(runTask(local_->searchProductIds(byFilter)).size(), 3999u);
    startCopyThenSearch();
    products[4].name = "Cocoa";
    runTask(local_->upsertProduct(products[4]));
    afterAPause();
    EXPECT_EQ(keptIndex(*database).copies, 0);
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "cocoa")), std::vector<std::string>{"p4"});
    afterAPause();
    EXPECT_EQ(keptIndex(*database).copies, 1);
    database.reset();
    restart();
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "cocoa")), std::vector<std::string>{"p4"});
    EXPECT_EQ(runTask(repository_->productIds(false, "s1", "coffee")), std::vector<std::string>{"p3"});
}

TEST_F(ProductSearchTest, GlobalSearchTextIsNameAndSkuAndStopsAtTheLimit) {
    std::vector<PosProduct> products;
    for (int i = 0; i < 5; ++i) {
        PosProduct p;
        p.id = "p" + std::to_string(i);
        p.storeId = "s1";
        p.name = "Tea " + std::to_string(i);
        p.sku = "T-" + std::to_string(i);
        p.brandName = "Leafy";
        products.push_back(p);
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    auto search = [&](std::string query, std::size_t limit) {
        return runTask(local_->searchProductIds({.storeId = "s1",
                                                 .query = std::move(query),
                                                 .text = ProductSearchIndex::Text::nameAndSku,
                                                 .limit = limit}));
    };
    EXPECT_EQ(search("tea 3 t-3", 60), std::vector<std::string>{"p3"});
    EXPECT_TRUE(search("leafy", 60).empty());
    EXPECT_EQ(search("tea", 2), (std::vector<std::string>{"p0", "p1"}));
}

// Pages of products by id come from the decoded-model cache, yet every write shows on the next
// read: a sale's stock change, a rename and a refresh that drops a product.
TEST_F(ProductSearchTest, PagesOfProductsByIdsFollowEveryWrite) {
    std::mt19937 random(9);
    std::vector<PosProduct> products;
    for (int i = 0; i < 10; ++i) {
        products.push_back(randomProduct(random, i));
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    const std::vector<std::string> page{"p3", "p1", "p3", "missing"};
    EXPECT_EQ(ids(runTask(local_->readProductsByIds(page))), (std::vector<std::string>{"p3", "p1"}));

    products[1].stockOnHand = 42;
    auto database = local_->database();
    runTask(database->serializedWrite(
        [&](SqlConnection& connection) { local_->updateProductStock(connection, products[1]); }));
    EXPECT_EQ(runTask(local_->readProductsByIds(page))[1].stockOnHand, 42);

    products[3].name = "Renamed";
    runTask(local_->upsertProduct(products[3]));
    EXPECT_EQ(runTask(local_->readProductsByIds(page))[0].name, "Renamed");

    products.erase(products.begin() + 1);
    runTask(local_->replaceCatalog({}, products, "s1"));
    EXPECT_EQ(ids(runTask(local_->readProductsByIds(page))), std::vector<std::string>{"p3"});
}

// A card is read from a few columns only, yet it shows exactly what the whole product shows: the
// same names, price label, stock tone, badge and thumbnail, in the order asked, gone ids left out.
TEST_F(ProductSearchTest, CardsShowWhatTheWholeProductShows) {
    std::mt19937 random(21);
    std::vector<PosProduct> products;
    for (int i = 0; i < 40; ++i) {
        PosProduct p = randomProduct(random, i);
        p.priceMinor = 100 + int(random() % 900);
        p.trackInventory = random() % 4 != 0;
        p.stockOnHand = double(int(random() % 9)) - 2;
        p.stockThresholdLow = double(random() % 5);
        p.isCustomizable = random() % 6 == 0;
        if (random() % 2) {
            p.brandName = "Brand " + std::to_string(random() % 3);
        }
        if (random() % 3 == 0) {
            p.media = JsonObject(
                Json{{random() % 2 ? "thumbnail" : "featured", "media/p" + std::to_string(i) + ".png"}});
        }
        if (random() % 3 == 0) {
            p.variants = {
                PosVariant{.id = "v1", .name = "Small", .priceAdjustmentMinor = 0},
                PosVariant{
                    .id = "v2", .name = "Large", .priceAdjustmentMinor = std::int64_t(random() % 2) * 100}};
        }
        if (random() % 2) {
            p.branchSettings = {PosBranchAvailability{.branchId = "b1", .stockOnHand = double(random() % 7)}};
        }
        products.push_back(p);
    }
    runTask(local_->replaceCatalog({}, products, "s1"));
    std::vector<std::string> asked{"missing"};
    for (int i = 39; i >= 0; --i) {
        asked.push_back("p" + std::to_string(i));
    }
    const std::vector<PosProductCard> cards = runTask(local_->readProductCards(asked));
    const std::vector<PosProduct> whole = runTask(local_->readProductsByIds(asked));
    ASSERT_EQ(cards.size(), whole.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const PosProduct& face = cards[i].face;
        const PosProduct& full = whole[i];
        SCOPED_TRACE(full.id);
        EXPECT_EQ(face.id, full.id);
        EXPECT_EQ(face.name, full.name);
        EXPECT_EQ(contentDisplayName(face, "fr"), contentDisplayName(full, "fr"));
        EXPECT_EQ(face.brandName, full.brandName);
        EXPECT_EQ(face.category.has_value(), full.category.has_value());
        if (face.category && full.category) {
            EXPECT_EQ(face.category->name, full.category->name);
        }
        EXPECT_EQ(posCardPrice(face), posCardPrice(full));
        for (const std::optional<std::string>& branch :
             {std::optional<std::string>(), std::optional<std::string>("b1")}) {
            EXPECT_EQ(effectiveProductStockOnHand(face, branch), effectiveProductStockOnHand(full, branch));
            EXPECT_EQ(posStockTone(face, branch), posStockTone(full, branch));
        }
        EXPECT_EQ(face.trackInventory, full.trackInventory);
        EXPECT_EQ(posProductNeedsConfiguration(face), posProductNeedsConfiguration(full));
        EXPECT_EQ(posThumbnailReference(face), posThumbnailReference(full));
    }
}

// Suggested names come from the whole list the search gives (not from a decoded page), in its
// order and up to the limit; a whole-name lookup ignores case, also beyond plain ASCII.
TEST_F(ProductSearchTest, ProductNamesComeFromTheWholeListInItsOrder) {
    std::vector<PosProduct> products;
    for (int i = 0; i < 120; ++i) {
        PosProduct p;
        p.id = "p" + std::to_string(i);
        p.storeId = "s1";
        p.name = (i % 2 ? "Green tea " : "Black coffee ") + std::to_string(1000 + i);
        p.categoryId = i % 3 == 0 ? std::optional<std::string>("c1") : std::nullopt;
        products.push_back(p);
    }
    products[117].name = "Ÿaourt nature";
    runTask(local_->replaceCatalog({}, products, "s1"));
    const auto names = [&](std::string query, std::optional<std::string> category, std::string text,
                           bool whole, std::size_t limit) {
        std::vector<std::string> out;
        for (const ProductNameMatch& match : runTask(repository_->productNames(
                 false, "s1", std::move(query), std::move(category), std::move(text), whole, limit))) {
            out.push_back(match.id + ":" + match.name);
        }
        return out;
    };
    // The list is in name order: the coffees (even ids) first.
    EXPECT_EQ(names("", std::nullopt, "tea 110", false, 6),
              (std::vector<std::string>{"p101:Green tea 1101", "p103:Green tea 1103", "p105:Green tea 1105",
                                        "p107:Green tea 1107", "p109:Green tea 1109"}));
    EXPECT_EQ(names("", std::nullopt, "TEA", false, 2),
              (std::vector<std::string>{"p1:Green tea 1001", "p3:Green tea 1003"}));
    EXPECT_EQ(names("", std::string("c1"), "tea", false, 2),
              (std::vector<std::string>{"p3:Green tea 1003", "p9:Green tea 1009"}));
    EXPECT_TRUE(names("coffee", std::nullopt, "tea", false, 6).empty()) << "only names of the searched list";
    EXPECT_EQ(names("", std::nullopt, "GREEN TEA 1119", true, 1),
              std::vector<std::string>{"p119:Green tea 1119"});
    EXPECT_TRUE(names("", std::nullopt, "green tea 111", true, 1).empty()) << "a whole name, not a part";
    EXPECT_EQ(names("", std::nullopt, "ÿaourt nature", true, 1),
              std::vector<std::string>{"p117:Ÿaourt nature"});
}

TEST(DecodedProductCacheTest, KeepsTheMostRecentlyUsedOfOneGeneration) {
    DecodedProductCache cache(2);
    auto product = [](std::string id) { return PosProduct{.id = std::move(id)}; };
    auto held = [&](std::uint64_t generation) {
        std::vector<std::string> out;
        for (const auto& found : cache.find({"a", "b", "c"}, generation)) {
            out.push_back(found ? found->id : "-");
        }
        return out;
    };
    cache.store({product("a"), product("b")}, 1);
    EXPECT_EQ(cache.find({"a"}, 1)[0]->id, "a");  // "a" used last
    cache.store({product("c")}, 1);
    EXPECT_EQ(held(1), (std::vector<std::string>{"a", "-", "c"}));
    EXPECT_EQ(held(2), (std::vector<std::string>{"-", "-", "-"}));
}

}  // namespace
}  // namespace nelvo
