/*
 * Compares the barcode catalogue reader with a slow, plain computation of the same rows, over
 * random products written to a temporary database file. One test runs several hundred searches and
 * filters against the complete catalogue. The other reads only the first rows, for several sizes
 * and from both sources, and repeats this after changing the file so that keys are missing,
 * outdated or gone. Both take their expected rows from the products the repository returns after
 * the write, not from the list that was written, so products merged under one identity count once
 * on either side.
 */
#include "features/barcodes/data/barcode_catalog_reader.h"
#include "core/text/lower_cased_text.h"
#include "features/barcodes/domain/barcode_manager_catalog.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

constexpr char kStore[] = "store-1";

// A catalogue drawn from a fixed seed: names that differ only in case, blanks inside names and
// codes, letters outside ASCII, every barcode context, variants with and without their own codes,
// inactive and archived entries, codes shared between products and contexts.
class RandomCatalogue {
public:
    // All draws come from this one generator, so adding, removing or moving a single draw changes
    // everything drawn after it. The same seed may also give other products with another compiler
    // or standard library.
    explicit RandomCatalogue(unsigned seed) : random_(seed) {}

    std::vector<PosProduct> products(int count) {
        std::vector<PosProduct> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(product(i));
        }
        return out;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // below(100) gives 0 to 99, so chance(15) holds for the fifteen values 0 to 14.
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& values) {
        // The list must not be empty, or below() would be asked for a range that does not exist.
        return values[std::size_t(below(int(values.size())))];
    }

    std::string code() {
        // Drawn 15 times in 100, so different products end up with the same code. Two of them
        // differ only in case, and one has blanks around and inside it.
        static const std::vector<std::string> shared{"480100", "4006381333931", " 12 34 ", "A-1", "a-1"};
        if (chance(15)) {
            return pick(shared);
        }
        std::string digits;
        // 6 + below(8) gives 6 to 13 digits. They are kept as text, so leading zeros survive.
        for (int n = 6 + below(8); n > 0; --n) {
            digits.push_back(char('0' + below(10)));
        }
        return digits;
    }

    // The value is computed before the call, so maybe(code(), 60) uses up the draws of a code even
    // when the result is dropped.
    std::optional<std::string> maybe(std::optional<std::string> value, int percent) {
        return chance(percent) ? value : std::nullopt;
    }

    PosProduct product(int i) {
        static const std::vector<std::string> names{
            "apple", "Apple", "APPLE juice", "Green tea", "green Tea", "Élan", "élan", "شاي أخضر", "Box 12",
            "Product 9", "z", "sale item", "Öl", "oil",
            // Lower-cased as ASCII only, "Éclair" would come before "ça va"; lower-cased fully, after.
            "ÉCLAIR", "ça va",
            // In UTF-16 a character above U+FFFF comes before U+E000 to U+FFFF, in UTF-8 after.
            "\U0001D49Cpple", "\uFF21pple", "\uE000 private"};
        static const std::vector<std::string> contexts{"item", "item_uom", "variant", "packaging_level"};
        static const std::vector<std::string> purposes{"sale", "purchase", "warehouse", "internal", "label"};
        static const std::vector<std::string> types{"EAN13", "UPC", "ITF-14", "Code128", "QR"};
        PosProduct p;
        p.id = "p" + std::to_string(i);
        p.storeId = kStore;
        // Most names are told apart by a number, so few products collapse into one catalogue identity.
        p.name = pick(names) + (chance(75) ? " " + std::to_string(i) : std::string());
        p.sku = maybe("SKU-" + std::to_string(i), 70);
        p.isActive = chance(85);
        if (chance(50)) {
            p.primaryBarcode = code();
        }
        p.units = {PosUnit{.code = "pcs", .name = "Piece"}, PosUnit{.code = "BX", .name = "Box"}};
        if (chance(40)) {
            p.packagingLevels = {PosPackagingLevel{.id = "lvl-" + p.id, .code = "CS", .name = "Case of 6"}};
        }
        // Counts down from at most 2, so with two variants the first in the list is number 2.
        for (int v = below(3); v > 0; --v) {
            PosVariant variant{.id = p.id + "-v" + std::to_string(v), .name = "Red " + std::to_string(v)};
            variant.variantKey = maybe("red-" + std::to_string(v), 80);
            variant.sku = maybe("VS-" + std::to_string(v), 50);
            variant.barcode = maybe(code(), 60);
            if (chance(40)) {
                // Three cases come out of this: no own code at all, a code that is present but
                // empty, and a real one.
                variant.primaryBarcode = chance(20) ? std::string() : code();
            }
            variant.isActive = chance(80);
            p.variants.push_back(std::move(variant));
        }
        for (int n = below(5); n > 0; --n) {
            PosBarcode b;
            b.id = maybe(p.id + "-b" + std::to_string(n), 85);
            b.storeProductId = p.id;
            // One time in five the barcode repeats the product's primary code, if there is one, so
            // the same code reaches the expansion from two places.
            b.barcode = chance(20) && p.primaryBarcode ? *p.primaryBarcode : code();
            b.normalizedBarcode = b.barcode;
            b.barcodeType = pick(types);
            b.purpose = pick(purposes);
            b.contextType = maybe(pick(contexts), 85);
            // An empty optional equals no text, so a barcode without a context takes none of these
            // branches and gets no link to a unit, variant or level.
            if (b.contextType == "item_uom" || (b.contextType == "item" && chance(20))) {
                // "BX" is the box unit given to each product above; "none" matches no unit, so
                // some barcodes point at a unit that is not there.
                b.unitCode = chance(80) ? "BX" : "none";
            } else if (b.contextType == "variant" && !p.variants.empty()) {
                // The key is copied as it is and may itself be absent, since a variant gets one
                // only 80 times in 100.
                b.variantKey = p.variants[0].variantKey;
            } else if (b.contextType == "packaging_level") {
                // Set whether or not the product was given a packaging level, so this link may
                // also lead nowhere.
                b.packagingLevelId = "lvl-" + p.id;
            }
            b.isPrimary = chance(25);
            b.isActive = chance(80);
            // Drawn apart from isActive, so a barcode can be archived and still marked active.
            if (chance(15)) {
                b.archivedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000);
            }
            p.barcodeDetails.push_back(std::move(b));
        }
        return p;
    }

    std::mt19937 random_;
};

// The row's search text built the plain way: the thirteen parts joined by blanks, lower-cased.
std::string plainSearchText(const BarcodeManagerItem& row) {
    const auto part = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    const std::vector<std::string> parts{
        row.product->name,
        part(row.product->sku),
        row.barcode.barcode,
        part(row.barcode.normalizedBarcode),
        row.barcode.barcodeType,
        row.barcode.sourceType,
        row.barcode.purpose,
        row.variant ? row.variant->name : std::string(),
        row.variant ? part(row.variant->code) : std::string(),
        row.unit ? row.unit->name : std::string(),
        row.unit ? part(row.unit->code) : std::string(),
        row.packagingLevel ? row.packagingLevel->name : std::string(),
        row.packagingLevel ? part(row.packagingLevel->code) : std::string(),
    };
    // An absent part adds no text but still adds its blank. A row without variant, unit and
    // packaging level therefore ends in six blanks, and one without a SKU has two blanks between
    // name and barcode. A search that crosses two parts has to match these blanks too.
    std::string joined = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        joined += " " + parts[i];
    }
    // Lower-casing goes through QString so that letters outside ASCII change as well, as in "É" to
    // "é".
    return QString::fromStdString(joined).toLower().toStdString();
}

// Every decoded product expanded, filtered and sorted one row at a time.
std::vector<BarcodeManagerItem> plainRows(const std::vector<PosProduct>& products,
                                          const BarcodeManagerFilter& filter) {
    // Only the ends of the search are trimmed; blanks inside it stay and must be found in the
    // text. A search of blanks alone becomes empty and is found in every row.
    const std::string needle = QString::fromStdString(filter.search).trimmed().toLower().toStdString();
    std::vector<BarcodeManagerItem> rows;
    for (const PosProduct& product : products) {
        // The expansion, the three checks and the sort order are the program's own functions; only
        // the search text is built independently here. A change in those functions therefore moves
        // the expected rows along with it.
        for (BarcodeManagerItem& row : expandBarcodeEntries(product)) {
            if (BarcodeManagerCatalog::passesStatus(row, filter.status) &&
                BarcodeManagerCatalog::passesContext(row, filter.context) &&
                BarcodeManagerCatalog::passesPurpose(row, filter.purpose) &&
                plainSearchText(row).find(needle) != std::string::npos) {
                rows.push_back(std::move(row));
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), barcodeManagerRowBefore);
    return rows;
}

// What identifies a row, and the sort keys it must stand by.
std::string identity(const BarcodeManagerItem& row) {
    // The whole barcode goes in as JSON, so two rows that differ in any field written there count
    // as different. A variant without a code shows "-".
    return row.product->id + "|" + row.product->name + "|" + row.barcode.toJson().dump() + "|" +
           (row.variant ? row.variant->name + ":" + row.variant->code.value_or("-") : "") + "|" +
           (row.unit ? row.unit->name : "") + "|" + (row.packagingLevel ? row.packagingLevel->name : "");
}
std::string sortKey(const BarcodeManagerItem& row) {
    // The primary flag becomes "0" or "1", so that primary rows stand first among rows of one
    // name.
    return row.product->sortName.toStdString() + "|" + (row.barcode.isPrimary ? "0" : "1") + "|" +
           row.barcode.barcode;
}

class BarcodeCatalogReaderTest : public test::TempDirTest {};

TEST_F(BarcodeCatalogReaderTest, RowsEqualThePlainExpansionOfEveryDecodedProduct) {
    test::TestDatabaseFile file(path());
    std::shared_ptr<AppDatabase> database = file.open();
    auto local = std::make_shared<PosLocalDataSource>(database);
    RandomCatalogue random(20261216);
    runTask(local->replaceCatalog({}, random.products(400), kStore));
    // The repository gets the local source and nothing else, so the products can only come from
    // the database file.
    PosRepositoryCollaborators collaborators;
    collaborators.local = local;
    auto repository = std::make_shared<PosRepository>(std::move(collaborators));

    const std::shared_ptr<const BarcodeManagerCatalog> catalog =
        runTask(readBarcodeManagerCatalog(repository, kStore));
    const std::vector<PosProduct> decoded = runTask(repository->products(true, kStore));
    // Products that share an identity collapse into one. If too many of the 400 did, the
    // comparison would cover too little, so the test stops.
    ASSERT_GT(decoded.size(), 300u);

    // Search texts cut from the rows' own texts (many cross the blank between two parts), in
    // other cases, with blanks around them, and a few fixed ones.
    std::vector<std::string> searches{"",        "apple", " Sale ", "ean13", "12 34",        "1234", "box bx",
                                      "tea sku", "é",     "شاي",    "-1",    "case of 6 cs", "zzz",  "  "};
    std::mt19937 cut(7);
    const std::vector<BarcodeManagerItem> all = plainRows(decoded, {});
    // This also guards the remainder below, which needs at least one row to cut from.
    ASSERT_GT(all.size(), 800u);
    for (int n = 0; n < 300; ++n) {
        const std::string text = plainSearchText(all[cut() % all.size()]);
        // The cut counts bytes, from 1 to 14 of them and fewer at the end of the text. It can
        // split a letter outside ASCII, and QString then puts a replacement character there; such
        // a piece may find nothing, but both sides must still agree.
        const std::size_t from = cut() % text.size();
        std::string piece = text.substr(from, 1 + cut() % 14);
        if (n % 3 == 0) {
            piece = QString::fromStdString(piece).toUpper().toStdString();
        }
        // Every third piece is in upper case and every fifth has blanks around it, so every
        // fifteenth has both.
        searches.push_back(n % 5 == 0 ? " " + piece + " " : piece);
    }
    const std::vector<std::string> statuses{"all", "active", "inactive", "archived", "gone"};
    const std::vector<std::string> contexts{"all", "item", "item_uom", "variant", "packaging_level", "x"};
    const std::vector<std::string> purposes{"all", "sale", "purchase", "label"};
    std::size_t compared = 0;
    for (std::size_t i = 0; i < searches.size(); ++i) {
        BarcodeManagerFilter filter{.search = searches[i]};
        // Searches 1, 5, 9 and so on also draw a status, context and purpose; the others keep the
        // defaults of the filter. "gone" and "x" are values no generated row has.
        if (i % 4 == 1) {
            filter.status = statuses[cut() % statuses.size()];
            filter.context = contexts[cut() % contexts.size()];
            filter.purpose = purposes[cut() % purposes.size()];
        }
        SCOPED_TRACE("search \"" + filter.search + "\" status " + filter.status + " context " +
                     filter.context + " purpose " + filter.purpose);
        const std::vector<BarcodeManagerItem> expected = plainRows(decoded, filter);
        const BarcodeManagerRows rows = filterBarcodeManagerRows(catalog, filter);
        // The sizes must agree before the loop, which reads both lists by the same index.
        ASSERT_EQ(rows.size(), expected.size());
        std::vector<std::string> wantIds;
        std::vector<std::string> gotIds;
        for (std::size_t r = 0; r < expected.size(); ++r) {
            // Rows equal in all three keys keep no defined order among themselves.
            ASSERT_EQ(sortKey(rows[r]), sortKey(expected[r])) << "row " << r;
            wantIds.push_back(identity(expected[r]));
            gotIds.push_back(identity(rows[r]));
        }
        // Identities are compared as sorted lists, because rows with equal sort keys may come in
        // either order. Sorting keeps repeated identities, so a row given twice or lost still
        // shows.
        std::sort(wantIds.begin(), wantIds.end());
        std::sort(gotIds.begin(), gotIds.end());
        ASSERT_EQ(gotIds, wantIds);
        compared += expected.size();
    }
    // The sum must exceed the number of rows under the default filter, so the test cannot pass on
    // searches that find next to nothing.
    EXPECT_GT(compared, all.size());
}

// Products sharing a catalogue identity with others of the list (the same SKU): named alike or
// apart, in other cases, preferred by score, by the later sync or by the id alone.
std::vector<PosProduct> withDuplicates(std::vector<PosProduct> products) {
    static const std::vector<std::string> names{"apple", "APPLE", "Élan", "ÉLAN 2", "zebra", "", "Box 12"};
    std::mt19937 random(41);
    // Taken before any twin is added, so that twins do not get twins of their own.
    const std::size_t originals = products.size();
    for (std::size_t i = 0; i < originals; i += 3) {
        const PosProduct& original = products[i];
        // A twin shares its original's identity through the SKU, so a product without one is left
        // out.
        if (!original.sku) {
            continue;
        }
        for (int n = 1 + int(random() % 2); n > 0; --n) {
            PosProduct twin = original;
            // Original ids begin with "p", so a twin such as "ap3-1" sorts before its original and
            // "zp3-1" after it. A choice made by id alone is thus tried in both directions.
            twin.id = (random() % 2 ? "a" : "z") + original.id + "-" + std::to_string(n);
            if (random() % 2) {
                twin.name = names[random() % names.size()];
            }
            twin.isActive = random() % 3 != 0;
            if (random() % 2) {
                twin.barcodeDetails.clear();
            }
            // Only three sync times are possible, one second apart, so equal times occur and the
            // choice has to fall to something else.
            twin.lastSyncedAt =
                DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000 + 1000 * (random() % 3));
            products.push_back(std::move(twin));
        }
    }
    return products;
}

std::set<std::string> productIdsOf(const BarcodeManagerRows& rows) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A product has one row per barcode entry; the set reduces them to one id.
        ids.insert(rows[i].product->id);
    }
    return ids;
}

TEST_F(BarcodeCatalogReaderTest, FirstRowsAreTheRowsOfTheProductsWhoseNamesSortFirst) {
    test::TestDatabaseFile file(path());
    std::shared_ptr<AppDatabase> database = file.open();
    auto local = std::make_shared<PosLocalDataSource>(database);
    RandomCatalogue random(20261219);
    const std::vector<PosProduct> written = withDuplicates(random.products(300));
    runTask(local->replaceCatalog({}, written, kStore));
    std::shared_ptr<PosRepository> repository;
    // Builds a new source and repository on whatever database is current, so later reads do not go
    // through objects made for an earlier one.
    const auto useDatabase = [&] {
        local = std::make_shared<PosLocalDataSource>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.local = local;
        repository = std::make_shared<PosRepository>(std::move(collaborators));
    };
    const auto reopen = [&] {
        // Everything built on the old database is released before the file is opened again, from
        // the repository inwards to the database itself.
        repository.reset();
        local.reset();
        database.reset();
        database = file.open();
        useDatabase();
    };
    useDatabase();

    // The list's products (one per identity) by sort name: what the first rows of each size are.
    std::vector<PosProduct> listed = runTask(repository->products(true, kStore));
    // Holds only if more than 60 of the written products were merged into others; with 400
    // written, fewer than 340 may be listed.
    ASSERT_LT(listed.size() + 60, written.size()) << "the catalogue should hold many duplicates";
    // QString compares UTF-16 units, and comparing the UTF-8 bytes would give another order.
    // U+1D49C begins with the unit D835 and so comes before U+E000, while its first byte, F0,
    // comes after EE.
    std::stable_sort(listed.begin(), listed.end(), [](const PosProduct& a, const PosProduct& b) {
        return QString::fromStdString(lowerCasedText(a.name)) <
               QString::fromStdString(lowerCasedText(b.name));
    });
    // count must lie between 1 and the number of listed products, which is why the caller caps it.
    const auto expectedIds = [&listed](std::size_t count) {
        std::set<std::string> ids;
        // The limit is a name, not a position: all products with the same lower-cased name as the
        // last one are taken too. With "apple", "Apple" and "z" listed, a count of 1 gives both
        // apples. Products without a barcode use up places in the count though they give no row.
        const QString cut = QString::fromStdString(lowerCasedText(listed[count - 1].name));
        for (const PosProduct& p : listed) {
            // A product without a barcode gives no row.
            if (QString::fromStdString(lowerCasedText(p.name)) <= cut && !expandBarcodeEntries(p).empty()) {
                ids.insert(p.id);
            }
        }
        return ids;
    };
    // Read once, before the file is altered, and used as the reference in every later stage.
    const BarcodeManagerRows whole =
        filterBarcodeManagerRows(runTask(readBarcodeManagerCatalog(repository, kStore)), {});

    // The repository is passed in because reopening replaces it. The list and the whole set of
    // rows stay those of the unaltered file.
    const auto check = [&](const char* stage, const std::shared_ptr<PosRepository>& repository) {
        // The sizes run from a single product to five more than there are.
        for (const std::size_t count : {std::size_t(1), std::size_t(2), std::size_t(9), std::size_t(60),
                                        std::size_t(120), listed.size(), listed.size() + 5}) {
            for (const FirstRowsSource source :
                 {FirstRowsSource::storedIdentities, FirstRowsSource::searchIndex}) {
                SCOPED_TRACE(std::string(stage) + ", " + std::to_string(count) + " products, " +
                             (source == FirstRowsSource::searchIndex ? "search index" : "stored identities"));
                const std::shared_ptr<const BarcodeManagerCatalog> first =
                    runTask(readBarcodeManagerFirstRows(repository, kStore, count, source));
                // The result is not marked complete even when the count covers the whole list.
                EXPECT_FALSE(first->isComplete());
                const BarcodeManagerRows rows = filterBarcodeManagerRows(first, {});
                EXPECT_EQ(productIdsOf(rows), expectedIds(std::min(count, listed.size())));
                // The whole list begins with the same rows.
                ASSERT_LE(rows.size(), whole.size());
                std::vector<std::string> got;
                std::vector<std::string> want;
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    // The first rows must be a prefix of the whole list. Products with equal names
                    // are taken together, so a group of equally ranked rows is not split at the
                    // end, and the sorted identities of both prefixes can be compared.
                    ASSERT_EQ(sortKey(rows[r]), sortKey(whole[r])) << "row " << r;
                    got.push_back(identity(rows[r]));
                    want.push_back(identity(whole[r]));
                }
                std::sort(got.begin(), got.end());
                std::sort(want.begin(), want.end());
                EXPECT_EQ(got, want);
            }
        }
    };
    check("every row with its identity", repository);

    // A file written before rows carried their sort key: the names are sorted as they are read.
    runTask(database->serializedWrite([&written](SqlConnection& connection) {
        // Only one row loses its key, so the reader meets rows with and without one in the same
        // table.
        connection.execute("UPDATE pos_product_entries SET name_sort_key = NULL WHERE id = ?", written[7].id);
    }));
    check("a row without its sort key", repository);
    runTask(database->serializedWrite([](SqlConnection& connection) {
        // SQLite refuses to drop a column that an index still uses, so the index has to go first.
        connection.exec("DROP INDEX idx_pos_products_store_sort_key");
        connection.exec("ALTER TABLE pos_product_entries DROP COLUMN name_sort_key");
        // The version is set back together with the column, so that the file looks old as a whole
        // when it is opened again.
        connection.setUserVersion(17);
    }));
    // Opened again, the file's rows get their keys.
    reopen();
    // The query names the column, so it fails if the column was not restored, and the count of 0
    // shows that every row has a key again.
    EXPECT_EQ(runTask(database->read([](SqlConnection& connection) {
                  return connection.queryValue<std::int64_t>(
                      "SELECT count(*) FROM pos_product_entries WHERE name_sort_key IS NULL");
              })),
              std::optional<std::int64_t>(0));
    check("a file written before the sort key existed, opened again", repository);

    // A file whose keys an earlier version wrote in another order: opened again, every key is
    // written anew.
    runTask(database->serializedWrite([](SqlConnection& connection) {
        // These keys are filled in but follow the id: "kp10" comes before "kp9", whatever the
        // names are. Reading the first rows by them would give the wrong products.
        connection.exec("UPDATE pos_product_entries SET name_sort_key = 'k' || id");
        // Unlike the stage before, the column exists here, and only the version tells that its
        // keys are out of date.
        connection.setUserVersion(18);
    }));
    reopen();
    check("a file holding keys of an earlier order, opened again", repository);

    // A row written before rows carried their identity: the first rows are chosen the slow way.
    runTask(database->serializedWrite([&written](SqlConnection& connection) {
        // The sort key stays and the file is not reopened, so the row still lacks its identity,
        // score and search text when both sources are read.
        connection.execute(
            "UPDATE pos_product_entries SET deduplication_key = NULL, deduplication_score = NULL, "
            "search_text = NULL WHERE id = ?",
            written[4].id);
    }));
    check("a row without its identity", repository);
}

}  // namespace
}  // namespace nelvo
