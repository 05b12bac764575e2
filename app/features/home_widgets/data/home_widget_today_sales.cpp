/*
 * Keeps one store's decoded sales of one day in memory and adds them to the widget figures on each
 * call. addTo compares the scope and the table's generation with what it holds, then reuses the
 * sales, patches the changed rows or reads the whole day again. Two maps move together: sales_
 * holds the sales in selling order, and orders_ leads from a rowid to its key there.
 */
#include "features/home_widgets/data/home_widget_today_sales.h"

#include "database/core/app_database.h"
#include "database/core/sql_connection.h"
#include "database/schema/column_storage.h"
#include "features/home_widgets/data/home_widget_local_data_source.h"
#include "features/home_widgets/data/home_widget_stored_sale.h"
#include "features/home_widgets/domain/home_widget_figures.h"

#include <vector>

namespace nelvo {
namespace {

constexpr char kTable[] = "pos_sale_entries";
// Beyond this many changed rows a patch costs about what reading the day does.
constexpr std::size_t kMaxPatchedRows = 2048;

// Both readers take the columns by position, and patch appends a further condition, so the WHERE
// clause has to stay last. The end is exclusive: a sale at exactly startOfTomorrow is not part of
// the day.
constexpr char kDaySales[] =
    "SELECT rowid, sold_at, local_id, sale_json FROM pos_sale_entries "
    "WHERE store_id = ? AND sold_at >= ? AND sold_at < ?";

}  // namespace

void HomeWidgetTodaySales::addTo(const AppDatabase& database, SqlConnection& connection,
                                 const HomeWidgetReadScope& scope, HomeWidgetFigures& figures) {
    const std::lock_guard lock(mutex_);
    const std::int64_t from = db::dateTimeToStoredSeconds(scope.startOfToday);
    const std::int64_t to = db::dateTimeToStoredSeconds(scope.startOfTomorrow);
    try {
        if (!read_ || storeId_ != scope.storeId || from_ != from || to_ != to) {
            storeId_ = scope.storeId;
            from_ = from;
            to_ = to;
            readDay(database, connection);
        } else if (const AppDatabase::RowChanges changes = database.rowChangesSince(kTable, generation_);
                   changes.generation != generation_) {
            // Without a list of rowids there is nothing to patch from, so the day is read again,
            // as it is for 2049 changed rows or more.
            if (changes.rowids && changes.rowids->size() <= kMaxPatchedRows) {
                patch(connection, *changes.rowids);
                // Moved on only once every changed row is in place.
                generation_ = changes.generation;
            } else {
                readDay(database, connection);
            }
        }
    } catch (...) {
        // A throw can come halfway through a patch or a read, so the partial day is dropped and
        // the next call starts from readDay.
        read_ = false;
        sales_.clear();
        orders_.clear();
        throw;
    }
    // A sale without a time has no stored bucket and falls into that of the current scope.now,
    // which can differ from one call to the next.
    for (const auto& [order, sale] : sales_) {
        figures.addTodaySale(sale.summary,
                             sale.bucket ? *sale.bucket : HomeWidgetFigures::bucketOf(scope.now));
    }
}

void HomeWidgetTodaySales::readDay(const AppDatabase& database, SqlConnection& connection) {
    read_ = false;
    sales_.clear();
    orders_.clear();
    // Reads and writes take turns on the database thread: no write lands between this count and
    // the read below.
    generation_ = database.tableGeneration(kTable);
    // No ORDER BY is needed, because sales_ sorts by its key.
    SqlStatement s = connection.prepare(kDaySales);
    s.bindAll(storeId_, from_, to_);
    while (s.step()) {
        keep(s.columnInt64(0), s.columnInt64(1), s.columnText(2), s.columnText(3));
    }
    read_ = true;
}

void HomeWidgetTodaySales::patch(SqlConnection& connection, const std::vector<std::int64_t>& rowids) {
    SqlStatement s = connection.prepare(std::string(kDaySales) + " AND rowid = ?");
    for (const std::int64_t rowid : rowids) {
        // The old entry goes first: a row that was deleted, or moved to another day or store, no
        // longer matches the query and so stays out. For a new row this does nothing.
        forget(rowid);
        s.bindAll(storeId_, from_, to_, rowid);
        if (s.step()) {
            keep(s.columnInt64(0), s.columnInt64(1), s.columnText(2), s.columnText(3));
        }
        s.reset();
    }
}

void HomeWidgetTodaySales::keep(std::int64_t rowid, std::int64_t soldAt, std::string localId,
                                const std::string& text) {
    // Decoded before either map is touched, so text that throws leaves no entry in just one of
    // them.
    HomeWidgetSaleSummary summary = readStoredHomeWidgetSale(text);
    const std::optional<int> bucket =
        summary.soldAt ? std::optional<int>(HomeWidgetFigures::bucketOf(*summary.soldAt)) : std::nullopt;
    Order order{soldAt, std::move(localId)};
    orders_[rowid] = order;
    sales_[std::move(order)] = Sale{std::move(summary), bucket};
}

void HomeWidgetTodaySales::forget(std::int64_t rowid) {
    const auto found = orders_.find(rowid);
    if (found == orders_.end()) {
        return;
    }
    sales_.erase(found->second);
    orders_.erase(found);
}

}  // namespace nelvo
