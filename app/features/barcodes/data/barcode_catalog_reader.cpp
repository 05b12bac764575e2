#include "features/barcodes/data/barcode_catalog_reader.h"

#include "core/json/json_local_read.h"

#include "features/barcodes/data/barcode_first_products.h"

#include "core/json/json_decode_error.h"
#include "core/text/lower_cased_text.h"
#include "database/core/app_database.h"
#include "database/core/sql_statement.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace nelvo {

namespace {

// Products read from the database at a time: the database thread is never held for long, and the
// slices decode on the worker threads while the next one is read.
constexpr int kSliceSize = 2000;

// The columns of one stored product that its barcode rows are made from, not yet decoded.
struct StoredBarcodeColumns {
    std::string id;
    std::string name;
    std::optional<std::string> sku;
    std::optional<std::string> primaryBarcode;
    std::array<std::string, 4> lists;  // barcode details, units, variants, packaging levels
};

constexpr const char* kColumns =
    "SELECT rowid, id, name, sku, primary_barcode, barcode_details_json, units_json, variants_json, "
    "packaging_levels_json FROM pos_product_entries ";
constexpr std::array<const char*, 4> kListColumns{"barcode_details_json", "units_json", "variants_json",
                                                  "packaging_levels_json"};
constexpr std::array<const char*, 4> kListKeys{"barcodeDetails", "units", "variants", "packagingLevels"};

std::optional<std::string> textOrNone(SqlStatement& statement, int column) {
    return statement.isNull(column) ? std::nullopt : std::optional(statement.columnText(column));
}

StoredBarcodeColumns storedColumns(SqlStatement& statement) {
    StoredBarcodeColumns row;
    row.id = statement.columnText(1);
    row.name = statement.columnText(2);
    row.sku = textOrNone(statement, 3);
    row.primaryBarcode = textOrNone(statement, 4);
    for (std::size_t i = 0; i < row.lists.size(); ++i) {
        row.lists[i] = statement.columnText(int(5 + i));
    }
    return row;
}

Json storedList(const std::string& text, const char* column) {
    return text.empty() ? Json::array() : json_local::storedArray(text, column);
}

Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// The product as far as its barcode rows need it, decoded as a whole product read decodes it.
PosProduct barcodeColumnsProduct(const StoredBarcodeColumns& row, const std::string& storeId) {
    Json json = Json::object();
    json["id"] = row.id;
    json["storeId"] = storeId;
    json["name"] = row.name;
    json["sku"] = textOrNull(row.sku);
    json["primaryBarcode"] = textOrNull(row.primaryBarcode);
    for (std::size_t i = 0; i < row.lists.size(); ++i) {
        json[kListKeys[i]] = storedList(row.lists[i], kListColumns[i]);
    }
    return PosProduct::fromJson(json);
}

// A slice of products read, each with its place in the product list.
struct ReadSlice {
    std::vector<std::pair<std::size_t, StoredBarcodeColumns>> products;
    std::int64_t lastRowid = 0;
    bool last = false;
};

// The rows of each product of a slice, by the product's place.
using ExpandedSlice = std::vector<std::pair<std::size_t, std::vector<BarcodeManagerItem>>>;

// A worker's result: the rows, or the decoding error as it was thrown (a worker thread's own
// exceptions would reach the caller wrapped).
struct Expansion {
    ExpandedSlice rows;
    std::exception_ptr error;
};

Expansion expandSlice(ReadSlice slice, const std::string& storeId) {
    Expansion out;
    try {
        out.rows.reserve(slice.products.size());
        for (auto& [place, columns] : slice.products) {
            out.rows.emplace_back(place, expandBarcodeEntries(barcodeColumnsProduct(columns, storeId)));
        }
    } catch (...) {
        out.error = std::current_exception();
    }
    return out;
}

std::shared_ptr<const BarcodeManagerCatalog> assemble(std::vector<ExpandedSlice> slices, std::size_t places,
                                                      bool complete) {
    std::vector<std::vector<BarcodeManagerItem>> placed(places);
    for (ExpandedSlice& slice : slices) {
        for (auto& [place, rows] : slice) {
            placed[place] = std::move(rows);
        }
    }
    std::vector<BarcodeManagerItem> rows;
    for (auto& productRows : placed) {
        std::move(productRows.begin(), productRows.end(), std::back_inserter(rows));
    }
    return std::make_shared<const BarcodeManagerCatalog>(std::move(rows), complete);
}

}  // namespace

QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerCatalog(
    std::shared_ptr<PosRepository> repository, std::string storeId) {
    // The list's ids may need the search index built first (seconds at 100,000 products): one
    // empty trip to the database thread lets the reads asked meanwhile, the first rows', go first.
    QCoro::Task<void> turn = repository->catalogue()->database()->read([](SqlConnection&) {});
    co_await std::move(turn);
    QCoro::Task<std::vector<std::string>> listing = repository->productIds(true, storeId);
    const std::vector<std::string> ids = co_await std::move(listing);
    auto placeOf = std::make_shared<std::unordered_map<std::string, std::size_t>>();
    placeOf->reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        placeOf->try_emplace(ids[i], i);
    }
    std::shared_ptr<AppDatabase> database = repository->catalogue()->database();
    std::vector<QFuture<Expansion>> expanding;
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    while (true) {
        const auto readSlice = [&storeId, after, placeOf](SqlConnection& connection) {
            ReadSlice slice;
            SqlStatement statement = connection.prepare(
                // "+store_id" keeps SQLite off the store index: walking it, each slice would sort
                // the whole store again to find its next 2,000 rows.
                std::string(kColumns) + "WHERE rowid > ?2 AND +store_id = ?1 ORDER BY rowid LIMIT ?3");
            statement.bindAll(storeId, after, std::int64_t(kSliceSize));
            int count = 0;
            while (statement.step()) {
                ++count;
                slice.lastRowid = statement.columnInt64(0);
                const auto place = placeOf->find(statement.columnText(1));
                // Products the list leaves out (duplicates of one catalogue identity) give no rows.
                if (place != placeOf->end()) {
                    slice.products.emplace_back(place->second, storedColumns(statement));
                }
            }
            slice.last = count < kSliceSize;
            return slice;
        };
        QCoro::Task<ReadSlice> reading = database->read(readSlice);
        ReadSlice slice = co_await std::move(reading);
        after = slice.lastRowid;
        const bool last = slice.last;
        expanding.push_back(QtConcurrent::run(expandSlice, std::move(slice), storeId));
        if (last) {
            break;
        }
    }
    std::vector<ExpandedSlice> slices;
    slices.reserve(expanding.size());
    for (QFuture<Expansion>& future : expanding) {
        Expansion expanded = co_await future;
        // A product that fails to decode fails the read, as a whole product read would.
        if (expanded.error) {
            std::rethrow_exception(expanded.error);
        }
        slices.push_back(std::move(expanded.rows));
    }
    // Sorting and indexing 400,000 rows stays off the screen's thread too.
    QFuture<std::shared_ptr<const BarcodeManagerCatalog>> building =
        QtConcurrent::run(assemble, std::move(slices), ids.size(), true);
    std::shared_ptr<const BarcodeManagerCatalog> catalog = co_await building;
    co_return catalog;
}

namespace {

// The rows of `chosen`, in that order, as the first rows of a list still being read.
std::shared_ptr<const BarcodeManagerCatalog> readChosenRows(SqlConnection& connection,
                                                            const std::vector<std::string>& chosen,
                                                            const std::string& storeId) {
    ExpandedSlice expanded;
    SqlStatement statement = connection.prepare(std::string(kColumns) + "WHERE id = ?1 AND store_id = ?2");
    for (std::size_t place = 0; place < chosen.size(); ++place) {
        statement.reset();
        statement.bindAll(chosen[place], storeId);
        if (statement.step()) {
            expanded.emplace_back(
                place, expandBarcodeEntries(barcodeColumnsProduct(storedColumns(statement), storeId)));
        }
    }
    std::vector<ExpandedSlice> slices;
    slices.push_back(std::move(expanded));
    return assemble(std::move(slices), chosen.size(), false);
}

// The same choice made over the search index's product list, for a store whose rows do not all
// carry their identity: slower (the index may have to be built first), the same rows.
QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readFirstRowsThroughSearchIndex(
    std::shared_ptr<PosRepository> repository, std::string storeId, std::size_t productCount) {
    QCoro::Task<std::vector<ProductNameMatch>> naming = repository->productNames(
        true, storeId, {}, std::nullopt, {}, false, std::numeric_limits<std::size_t>::max());
    const std::vector<ProductNameMatch> names = co_await std::move(naming);
    std::vector<QString> sortNames;
    sortNames.reserve(names.size());
    for (const ProductNameMatch& match : names) {
        sortNames.push_back(QString::fromStdString(lowerCasedText(match.name)));
    }
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto before = [&sortNames](std::size_t a, std::size_t b) {
        return QString::compare(sortNames[a], sortNames[b], Qt::CaseSensitive) < 0;
    };
    std::vector<std::string> chosen;
    if (!order.empty() && productCount > 0) {
        const std::size_t count = std::min(productCount, order.size());
        std::nth_element(order.begin(), order.begin() + std::ptrdiff_t(count - 1), order.end(), before);
        const QString cutOff = sortNames[order[count - 1]];
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (QString::compare(sortNames[i], cutOff, Qt::CaseSensitive) <= 0) {
                chosen.push_back(names[i].id);
            }
        }
    }
    QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> reading =
        repository->catalogue()->database()->read([&chosen, &storeId](SqlConnection& connection) {
            return readChosenRows(connection, chosen, storeId);
        });
    co_return co_await std::move(reading);
}

}  // namespace

QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerFirstRows(
    std::shared_ptr<PosRepository> repository, std::string storeId, std::size_t productCount,
    FirstRowsSource source) {
    // One trip to the database thread, asked before the whole list's reads: the first rows never
    // wait for the search index the whole list is read through.
    std::shared_ptr<AppDatabase> database = repository->catalogue()->database();
    const bool plain = source == FirstRowsSource::storedIdentities;
    QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> reading =
        database->read([&storeId, productCount, plain](SqlConnection& connection) {
            std::optional<std::vector<std::string>> chosen;
            if (plain) {
                chosen = readBarcodeFirstProductIds(connection, storeId, productCount);
            }
            return chosen ? readChosenRows(connection, *chosen, storeId)
                          : std::shared_ptr<const BarcodeManagerCatalog>();
        });
    std::shared_ptr<const BarcodeManagerCatalog> catalog = co_await std::move(reading);
    if (!catalog) {
        QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> indexed =
            readFirstRowsThroughSearchIndex(std::move(repository), std::move(storeId), productCount);
        catalog = co_await std::move(indexed);
    }
    co_return catalog;
}

}  // namespace nelvo
