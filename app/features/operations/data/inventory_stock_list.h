#pragma once

#include "database/schema/table_change_notifier.h"
#include "features/operations/data/operations_local_data_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The records one stock watch hands out, kept between its runs. After a write it reads again only
// the rows that write changed (the database keeps their rowids) and merges them into the list in
// its order (status, product name, then the row's age); only a write it cannot follow row by row
// (a full refresh, or more writes than the database remembers) makes it read the whole scope.
// A run that finds no row of its list changed hands out the same list, which its listeners take
// as no change. Database thread only; the watch runs one read at a time.
class InventoryStockList {
public:
    using Records = OperationsLocalDataSource::Records;

    InventoryStockList(std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter);

    Records read(SqlConnection& connection, const AppDatabase& database);

    // The first `limit` records of the same list, read in its order and decoded until that many
    // passed: what a screen shows before the whole list is in.
    static Records readFirst(SqlConnection& connection, const std::optional<std::string>& branchId,
                             const std::string& storeId, const InventoryStockFilter& filter,
                             std::size_t limit);

private:
    struct Key {
        std::string status;
        std::string productName;
        std::int64_t rowid = 0;
        bool operator<(const Key& other) const;
    };

    void readWhole(SqlConnection& connection);
    void patch(SqlConnection& connection, const std::vector<std::int64_t>& rowids);

    std::optional<std::string> branchId_;
    std::string storeId_;
    InventoryStockFilter filter_;
    bool loaded_ = false;
    std::uint64_t generation_ = 0;
    // The order keys of the handed-out records, place by place.
    std::vector<Key> keys_;
    Records handedOut_;
};

// The first `limit` records of a stock watch's list (same order, same filter), at once and after
// every committed change of the stock table: read in the list's order and decoded only until that
// many passed, so a screen can show its first rows long before a branch of 50,000 is decoded. The
// whole list's readers keep their own watch and never see a part of it. Stops when destroyed.
class InventoryStockHeadWatch {
public:
    using Records = OperationsLocalDataSource::Records;

    // What the stock list shows first.
    static constexpr std::size_t kFirstPage = 48;

    InventoryStockHeadWatch(std::shared_ptr<AppDatabase> database, std::optional<std::string> branchId,
                            std::string storeId, InventoryStockFilter filter, std::size_t limit,
                            std::function<void(const Records&)> onData,
                            std::function<void(std::exception_ptr)> onError = {});

private:
    db::TableChangeNotifier notifier_;
    std::unique_ptr<OperationsLocalDataSource::Watch> watch_;
};

}  // namespace nelvo
