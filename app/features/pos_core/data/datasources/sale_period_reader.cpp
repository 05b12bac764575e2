/*
 * Reads one store's sales of a period from the database, as a summary or as pages listed newest
 * first. Both the summary with a search and the page build their SQL condition in the same place,
 * so they keep the same sales. A summary without a search takes its whole days from stored totals
 * instead, and adds the part days at either end. The watches rerun these same two reads, with the
 * sales table as the one they follow.
 */
#include "features/pos_core/data/datasources/sale_period_reader.h"

#include "core/logging/nelvo_logger.h"
#include "core/text/unicode_trim.h"
#include "database/schema/column_storage.h"
#include "database/schema/condition.h"
#include "database/search/sale_period_sql.h"
#include "features/pos_core/data/datasources/pos_sale_rows.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <exception>

namespace nelvo {
namespace {

using db::PosSaleEntry;

std::string searchNeedle(const std::string& search) {
    const std::string_view trimmed = trimUnicodeWhitespace(search);
    std::string needle(trimmed);
    // Folds ASCII letters only; the bytes of any other UTF-8 character lie outside A to Z and pass
    // unchanged, so "CAFÉ" becomes "cafÉ". instr compares case-sensitively, so this folding has to
    // agree with that of the SQL text searched.
    for (char& c : needle) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return needle;
}

// The start is included and the end is not, so periods that meet at one instant neither share a
// sale nor lose one.
db::Condition periodCondition(const SalePeriodQuery& query) {
    db::Condition where =
        db::Condition::raw("store_id = ? AND sold_at >= ? AND sold_at < ?",
                           {SqlValue(query.storeId), SqlValue(db::dateTimeToStoredSeconds(query.start)),
                            SqlValue(db::dateTimeToStoredSeconds(query.end))});
    const std::string needle = searchNeedle(query.search);
    // instr takes the needle literally: a % or _ typed by the user is no wildcard, as it would be
    // with LIKE.
    if (!needle.empty()) {
        where = where && db::Condition::raw("instr(" + std::string(db::salePeriodSearchText()) + ", ?) > 0",
                                            {SqlValue(needle)});
    }
    return where;
}

// Counts, sums and counts by sync status the sales that `where` keeps, from the period index.
SalePeriodSummary scannedSummary(SqlConnection& connection, const db::Condition& where) {
    // grand_total holds major units: each is rounded to minor units before the sum, so the total
    // is the sum of the amounts the cards show.
    SqlStatement statement = connection.prepare(
        "SELECT COUNT(*), COALESCE(SUM(CAST(ROUND(grand_total * 100) AS INTEGER)), 0), "
        "COALESCE(SUM(sync_status = 'synced'), 0), COALESCE(SUM(sync_status = 'pending_sync'), 0) "
        "FROM pos_sale_entries WHERE " +
        where.sql());
    // Parameters are numbered from 1, hence the increment before use, while the columns read below
    // count from 0.
    int index = 0;
    for (const SqlValue& value : where.params()) {
        statement.bindValue(++index, value);
    }
    SalePeriodSummary summary;
    // An aggregate without GROUP BY yields one row even when no sale matches, and COALESCE turns
    // its null sums into 0. A sale of any other sync status adds to the count and the total alone.
    if (statement.step()) {
        summary.count = statement.columnInt64(0);
        summary.grandTotalMinor = statement.columnInt64(1);
        summary.syncedCount = statement.columnInt64(2);
        summary.pendingSyncCount = statement.columnInt64(3);
    }
    return summary;
}

SalePeriodSummary& operator+=(SalePeriodSummary& sum, const SalePeriodSummary& part) {
    sum.count += part.count;
    sum.grandTotalMinor += part.grandTotalMinor;
    sum.syncedCount += part.syncedCount;
    sum.pendingSyncCount += part.pendingSyncCount;
    return sum;
}

// Rounds towards negative infinity, where C++ division rounds towards zero: -7 by 3 gives -3, not
// -2. Negating both value and result rounds up instead: 7 by 3 gives 3.
std::int64_t floorDiv(std::int64_t value, std::int64_t by) {
    const std::int64_t quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

// A period without a search: its whole days from the day totals, and only the part days at its
// two ends from the index, so a period of years reads a few thousand rows instead of every sale.
SalePeriodSummary dayTotalsSummary(SqlConnection& connection, const SalePeriodQuery& query) {
    const std::int64_t start = db::dateTimeToStoredSeconds(query.start);
    const std::int64_t end = db::dateTimeToStoredSeconds(query.end);
    // The first whole day starts at or after the start; the last one ends at or before the end.
    const std::int64_t firstDay = -floorDiv(-start, db::kSecondsPerSaleDay);
    // With days of 10 seconds, a period from 25 to 58 has firstDay 3 and endDay 5: days 3 and 4
    // come from the totals, 25 to 30 and 50 to 58 from the scans.
    const std::int64_t endDay = floorDiv(end, db::kSecondsPerSaleDay);
    const auto scanned = [&](std::int64_t from, std::int64_t to) {
        return scannedSummary(connection,
                              db::Condition::raw("store_id = ? AND sold_at >= ? AND sold_at < ?",
                                                 {SqlValue(query.storeId), SqlValue(from), SqlValue(to)}));
    };
    // No whole day fits. Without this return, 12 to 18 in days of 10 would scan 12 to 20 and 10 to
    // 18, counting sales outside the period and some twice.
    if (firstDay >= endDay) {
        return scanned(start, end);
    }
    // A start on a day boundary makes this range empty, which adds zeros; the same holds for the
    // end.
    SalePeriodSummary summary = scanned(start, firstDay * db::kSecondsPerSaleDay);
    summary += scanned(endDay * db::kSecondsPerSaleDay, end);
    SqlStatement statement = connection.prepare(
        "SELECT COALESCE(SUM(sale_count), 0), COALESCE(SUM(total_minor), 0), "
        "COALESCE(SUM(CASE sync_class WHEN ? THEN sale_count ELSE 0 END), 0), "
        "COALESCE(SUM(CASE sync_class WHEN ? THEN sale_count ELSE 0 END), 0) "
        "FROM pos_sale_day_totals WHERE store_id = ? AND day >= ? AND day < ?");
    // Bound in the order of the placeholders: the two classes stand in the SELECT list, ahead of
    // the store and the days.
    statement.bindAll(std::int64_t(db::kSaleDayClassSynced), std::int64_t(db::kSaleDayClassPending),
                      query.storeId, firstDay, endDay);
    if (statement.step()) {
        summary += SalePeriodSummary{statement.columnInt64(0), statement.columnInt64(1),
                                     statement.columnInt64(2), statement.columnInt64(3)};
    }
    return summary;
}

}  // namespace

// Members are initialised in the order the class declares them, so database_ must be declared
// before notifier_, which is built from it.
SalePeriodReader::SalePeriodReader(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)), notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {}

QCoro::Task<SalePeriodSummary> SalePeriodReader::summary(SalePeriodQuery query) {
    // A copy in the coroutine's frame keeps the database alive while the read is suspended, even
    // if the reader goes away.
    const std::shared_ptr<AppDatabase> database = database_;
    auto reading = database->read([query = std::move(query)](SqlConnection& connection) {
        // A search of nothing but whitespace counts as none. A real one must scan, as day totals
        // cannot tell which sales match.
        if (searchNeedle(query.search).empty()) {
            return dayTotalsSummary(connection, query);
        }
        return scannedSummary(connection, periodCondition(query));
    });
    co_return co_await std::move(reading);
}

QCoro::Task<SalePeriodPage> SalePeriodReader::page(SalePeriodQuery query, std::optional<SalePageCursor> after,
                                                   int limit) {
    const std::shared_ptr<AppDatabase> database = database_;
    // The captures by reference point into the coroutine's frame, which has to last until the read
    // is done.
    co_return co_await database->read([&](SqlConnection& connection) {
        db::Condition where = periodCondition(query);
        // Continues strictly after the cursor in the sort order below: after a sale at 100 with id
        // "b" comes 100 with "a", then 99. The id breaks ties, so sales of the same second are
        // neither repeated nor skipped.
        if (after) {
            where = where && db::Condition::raw("(sold_at < ? OR (sold_at = ? AND local_id < ?))",
                                                {SqlValue(after->soldAtSeconds),
                                                 SqlValue(after->soldAtSeconds), SqlValue(after->localId)});
        }
        // At least one row is asked for, so a full page has read a row and its cursor is set.
        const int wanted = std::max(limit, 1);
        SalePeriodPage page;
        page.sales.reserve(std::size_t(wanted));
        int read = 0;
        SalePageCursor last;
        database->posSaleEntries().selectEach(
            connection, where, {db::desc(&PosSaleEntry::soldAt), db::desc(&PosSaleEntry::localId)},
            std::int64_t(wanted), [&](PosSaleEntry&& row) {
                // Counted and remembered before decoding: a row that fails is logged and left out,
                // yet paging still moves past it.
                ++read;
                last.soldAtSeconds = db::dateTimeToStoredSeconds(row.soldAt);
                last.localId = row.localId;
                try {
                    page.sales.push_back(saleFromEntry(row));
                } catch (const std::exception& error) {
                    NelvoLogger("SalePeriodReader")
                        .warning("sale_row_undecodable", Json{{"local_id", row.localId}}, error.what());
                }
            });
        // Compares rows read, not sales decoded, so a page may hold fewer sales than asked and
        // still have a next. If the rows end exactly here, the next page is empty and ends the
        // list.
        if (read == wanted) {
            page.next = std::move(last);
        }
        return page;
    });
}

std::unique_ptr<SalePeriodReader::SummaryWatch> SalePeriodReader::watchSummary(
    SalePeriodQuery query, std::function<void(const SalePeriodSummary&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    // The query is copied into the loader because it is used again on each reload; the captured
    // this means the reader must outlive the watch.
    return std::make_unique<SummaryWatch>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"}, [this, query]() { return summary(query); },
        std::move(onData), std::move(onError));
}

std::unique_ptr<SalePeriodReader::PageWatch> SalePeriodReader::watchFirstPage(
    SalePeriodQuery query, int limit, std::function<void(const SalePeriodPage&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    // Without a cursor, every reload starts again at the newest sale; pages further down are not
    // covered by this watch.
    return std::make_unique<PageWatch>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"},
        [this, query, limit]() { return page(query, std::nullopt, limit); }, std::move(onData),
        std::move(onError));
}

}  // namespace nelvo
