#pragma once

#include "features/home_widgets/domain/home_widget_sale_summary.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace nelvo {

class AppDatabase;
class SqlConnection;
struct HomeWidgetFigures;
struct HomeWidgetReadScope;

// One store's sales of one day as the home widgets count them, read once and then patched from the
// rows each later write changed. The checkout waits for the widgets' build, and reading every sale
// of the day again after each sale would make every checkout slower than the one before it. Used
// inside read actions, which all run on the one database thread; the lock keeps it so if they ever
// do not.
class HomeWidgetTodaySales {
public:
    // Adds each of the scope's sales of today to `figures`, in the order they were sold. A sale that
    // does not decode throws, and the next call reads the day afresh.
    void addTo(const AppDatabase& database, SqlConnection& connection, const HomeWidgetReadScope& scope,
               HomeWidgetFigures& figures);

private:
    struct Sale {
        HomeWidgetSaleSummary summary;
        // Worked out once: the local hour costs a look at the time zone each time.
        std::optional<int> bucket;
    };
    // The period index's order: the second sold, then the local id.
    using Order = std::pair<std::int64_t, std::string>;

    void readDay(const AppDatabase& database, SqlConnection& connection);
    void patch(SqlConnection& connection, const std::vector<std::int64_t>& rowids);
    void keep(std::int64_t rowid, std::int64_t soldAt, std::string localId, const std::string& text);
    void forget(std::int64_t rowid);

    std::mutex mutex_;
    bool read_ = false;
    std::string storeId_;
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
    std::uint64_t generation_ = 0;
    std::map<Order, Sale> sales_;
    std::unordered_map<std::int64_t, Order> orders_;
};

}  // namespace nelvo
