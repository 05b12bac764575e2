#include "features/operations/data/inventory_stock_list.h"

#include "core/json/json_text.h"
#include "database/search/store_rows_among.h"

#include <stdexcept>

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace nelvo {
namespace {

constexpr char kTable[] = "inventory_snapshot_entries";
// Beyond this many changed rows, reading the scope again costs about what a patch does.
constexpr std::size_t kMaxPatchedRows = 4096;

// In the order of the watch's indexes: ties of status and name keep the order the rows were
// written in, so a patched list and a list read whole agree place by place.
constexpr char kStoreOrder[] =
    "SELECT rowid, status, product_name, payload_json FROM inventory_snapshot_entries "
    "WHERE store_id = ?1 ORDER BY status ASC, product_name ASC, rowid ASC";
constexpr char kBranchOrder[] =
    "SELECT rowid, status, product_name, payload_json FROM inventory_snapshot_entries "
    "WHERE store_id = ?1 AND branch_id = ?2 ORDER BY status ASC, product_name ASC, rowid ASC";

bool oneBranch(const std::optional<std::string>& branchId) {
    return branchId && !branchId->empty();
}

SqlStatement orderedRows(SqlConnection& connection, const std::optional<std::string>& branchId,
                         const std::string& storeId) {
    SqlStatement statement = connection.prepare(oneBranch(branchId) ? kBranchOrder : kStoreOrder);
    statement.bind(1, storeId);
    if (oneBranch(branchId)) {
        statement.bind(2, *branchId);
    }
    return statement;
}

// Through the fast reader: decoding the payloads is most of what a whole read costs. Text that is
// not JSON fails the read, as the stored rows are written as objects.
InventoryStockRecord recordOf(const std::string& payload) {
    std::optional<Json> json = tryParseJson(payload);
    if (!json) {
        throw std::runtime_error("A stored stock row is not JSON.");
    }
    return InventoryStockRecord::fromApi(*json);
}

}  // namespace

bool InventoryStockList::Key::operator<(const Key& other) const {
    return std::tie(status, productName, rowid) < std::tie(other.status, other.productName, other.rowid);
}

InventoryStockList::InventoryStockList(std::optional<std::string> branchId, std::string storeId,
                                       InventoryStockFilter filter)
    : branchId_(std::move(branchId)), storeId_(std::move(storeId)), filter_(std::move(filter)) {}

InventoryStockList::Records InventoryStockList::read(SqlConnection& connection, const AppDatabase& database) {
    // Reads and writes take turns on the database thread, so no write lands during this read.
    if (loaded_) {
        const AppDatabase::RowChanges changes = database.rowChangesSince(kTable, generation_);
        if (changes.generation == generation_) {
            return handedOut_;
        }
        if (changes.rowids && changes.rowids->size() <= kMaxPatchedRows) {
            patch(connection, *changes.rowids);
            generation_ = changes.generation;
            return handedOut_;
        }
    }
    generation_ = database.tableGeneration(kTable);
    readWhole(connection);
    loaded_ = true;
    return handedOut_;
}

void InventoryStockList::readWhole(SqlConnection& connection) {
    SqlStatement statement = orderedRows(connection, branchId_, storeId_);
    std::vector<Key> keys;
    std::vector<InventoryStockRecord> records;
    keys.reserve(keys_.size());
    records.reserve(keys_.size());
    while (statement.step()) {
        InventoryStockRecord record = recordOf(statement.columnText(3));
        if (OperationsLocalDataSource::passes(record, branchId_, filter_)) {
            keys.push_back({statement.columnText(1), statement.columnText(2), statement.columnInt64(0)});
            records.push_back(std::move(record));
        }
    }
    keys_ = std::move(keys);
    handedOut_ = std::move(records);
}

void InventoryStockList::patch(SqlConnection& connection, const std::vector<std::int64_t>& rowids) {
    // `rowids` is sorted, without repeats.
    const auto changed = [&](std::int64_t rowid) {
        return std::binary_search(rowids.begin(), rowids.end(), rowid);
    };
    struct Fresh {
        Key key;
        InventoryStockRecord record;
    };
    std::vector<Fresh> fresh;
    db::forEachStoreRowAmong(
        connection,
        "SELECT rowid, branch_id, status, product_name, payload_json FROM inventory_snapshot_entries "
        "NOT INDEXED WHERE store_id = ?",
        storeId_, rowids, [&](const SqlStatement& row) {
            if (oneBranch(branchId_) && row.columnText(1) != *branchId_) {
                return;
            }
            InventoryStockRecord record = recordOf(row.columnText(4));
            if (OperationsLocalDataSource::passes(record, branchId_, filter_)) {
                fresh.push_back(
                    {{row.columnText(2), row.columnText(3), row.columnInt64(0)}, std::move(record)});
            }
        });
    std::sort(fresh.begin(), fresh.end(), [](const Fresh& a, const Fresh& b) { return a.key < b.key; });

    const std::vector<InventoryStockRecord>& before = handedOut_.items();
    // Where each changed row stood, to tell a row written again as it was from a changed one.
    std::unordered_map<std::int64_t, std::size_t> dropped;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (changed(keys_[i].rowid)) {
            dropped.emplace(keys_[i].rowid, i);
        }
    }
    if (dropped.empty() && fresh.empty()) {
        return;  // none of the written rows is in this list, before or after
    }
    const auto readBackAsItWas = [&](const Fresh& row) {
        const auto was = dropped.find(row.key.rowid);
        if (was == dropped.end()) {
            return false;
        }
        const Key& old = keys_[was->second];
        return old.status == row.key.status && old.productName == row.key.productName &&
               before[was->second] == row.record;
    };
    if (dropped.size() == fresh.size() && std::all_of(fresh.begin(), fresh.end(), readBackAsItWas)) {
        return;  // every written row read back as it was, where it was: the same list, not copied
    }
    std::vector<Key> keys;
    std::vector<InventoryStockRecord> records;
    keys.reserve(keys_.size() - dropped.size() + fresh.size());
    records.reserve(keys.capacity());
    std::size_t next = 0;
    const auto takeFresh = [&] {
        Fresh& row = fresh[next++];
        keys.push_back(std::move(row.key));
        records.push_back(std::move(row.record));
    };
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (dropped.contains(keys_[i].rowid)) {
            continue;
        }
        while (next < fresh.size() && fresh[next].key < keys_[i]) {
            takeFresh();
        }
        keys.push_back(keys_[i]);
        records.push_back(before[i]);
    }
    while (next < fresh.size()) {
        takeFresh();
    }
    keys_ = std::move(keys);
    handedOut_ = std::move(records);
}

InventoryStockList::Records InventoryStockList::readFirst(SqlConnection& connection,
                                                          const std::optional<std::string>& branchId,
                                                          const std::string& storeId,
                                                          const InventoryStockFilter& filter,
                                                          std::size_t limit) {
    std::vector<InventoryStockRecord> records;
    if (limit == 0) {
        return records;
    }
    records.reserve(std::min<std::size_t>(limit, 256));  // a limit may stand for "all"
    SqlStatement statement = orderedRows(connection, branchId, storeId);
    while (records.size() < limit && statement.step()) {
        InventoryStockRecord record = recordOf(statement.columnText(3));
        if (OperationsLocalDataSource::passes(record, branchId, filter)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

InventoryStockHeadWatch::InventoryStockHeadWatch(std::shared_ptr<AppDatabase> database,
                                                 std::optional<std::string> branchId, std::string storeId,
                                                 InventoryStockFilter filter, std::size_t limit,
                                                 std::function<void(const Records&)> onData,
                                                 std::function<void(std::exception_ptr)> onError)
    : notifier_(*database) {
    auto last = std::make_shared<Records>();
    auto query = [database, branchId = std::move(branchId), storeId = std::move(storeId),
                  filter = std::move(filter), limit, last]() -> QCoro::Task<Records> {
        co_return co_await database->read([&](SqlConnection& connection) {
            Records first = InventoryStockList::readFirst(connection, branchId, storeId, filter, limit);
            // A page that reads back as it was is handed out as the same list: no change.
            if (first.items() != last->items()) {
                *last = std::move(first);
            }
            return *last;
        });
    };
    watch_ = std::make_unique<OperationsLocalDataSource::Watch>(
        notifier_, std::vector<std::string>{"inventory_snapshot_entries"}, std::move(query),
        std::move(onData), std::move(onError));
}

}  // namespace nelvo
