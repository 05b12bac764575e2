#pragma once

#include "database/schema/query_watch.h"
#include "features/branches/domain/branch_stat.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class AppDatabase;
class SqlConnection;
namespace db {
class TableChangeNotifier;
}

// The per-branch stock figures of a store, summed by the database on its own thread: the UI
// thread gets one small row per branch, never the stock rows themselves.
class BranchStockTotalsSource {
public:
    using Totals = std::vector<BranchStockTotals>;
    using Watch = db::QueryWatch<Totals>;

    explicit BranchStockTotalsSource(std::shared_ptr<AppDatabase> database);
    ~BranchStockTotalsSource();

    // The totals now, and again after every committed change of the stock rows.
    std::unique_ptr<Watch> watchTotals(std::string storeId, std::function<void(const Totals&)> onData,
                                       std::function<void(std::exception_ptr)> onError);
    // One reading on a connection (the database thread's).
    static Totals readTotals(SqlConnection& connection, const std::string& storeId);
    // What readTotals runs (one parameter, the store id): the index alone, in its order.
    static const char* totalsQuery();

private:
    std::shared_ptr<AppDatabase> database_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
};

}  // namespace nelvo
