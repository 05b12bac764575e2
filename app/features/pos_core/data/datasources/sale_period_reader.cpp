#include "features/pos_core/data/datasources/sale_period_reader.h"

#include "core/logging/nelvo_logger.h"
#include "core/text/unicode_trim.h"
#include "database/schema/column_storage.h"
#include "database/schema/condition.h"
#include "features/pos_core/data/datasources/pos_sale_rows.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <exception>

namespace nelvo {
namespace {

using db::PosSaleEntry;

// The searchable text of a row, lower-cased by SQLite (ASCII letters only; the needle is lowered
// the same way so both sides agree).
constexpr const char* kSearchText =
    "lower(coalesce(sale_number, '') || ' ' || local_sale_number || ' ' || coalesce(invoice_number, '') || "
    "' ' || coalesce(local_invoice_number, '') || ' ' || coalesce(customer_name, ''))";

std::string searchNeedle(const std::string& search) {
    const std::string_view trimmed = trimUnicodeWhitespace(search);
    std::string needle(trimmed);
    for (char& c : needle) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return needle;
}

db::Condition periodCondition(const SalePeriodQuery& query) {
    db::Condition where =
        db::Condition::raw("store_id = ? AND sold_at >= ? AND sold_at < ?",
                           {SqlValue(query.storeId), SqlValue(db::dateTimeToStoredSeconds(query.start)),
                            SqlValue(db::dateTimeToStoredSeconds(query.end))});
    const std::string needle = searchNeedle(query.search);
    if (!needle.empty()) {
        where =
            where && db::Condition::raw(std::string("instr(") + kSearchText + ", ?) > 0", {SqlValue(needle)});
    }
    return where;
}

}  // namespace

SalePeriodReader::SalePeriodReader(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)), notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {}

QCoro::Task<SalePeriodSummary> SalePeriodReader::summary(SalePeriodQuery query) {
    const std::shared_ptr<AppDatabase> database = database_;
    co_return co_await database->read([&](SqlConnection& connection) {
        const db::Condition where = periodCondition(query);
        // grand_total holds major units: each is rounded to minor units before the sum, so the
        // total is the sum of the amounts the cards show.
        SqlStatement statement = connection.prepare(
            "SELECT COUNT(*), COALESCE(SUM(CAST(ROUND(grand_total * 100) AS INTEGER)), 0), "
            "COALESCE(SUM(sync_status = 'synced'), 0), COALESCE(SUM(sync_status = 'pending_sync'), 0) "
            "FROM pos_sale_entries WHERE " +
            where.sql());
        int index = 0;
        for (const SqlValue& value : where.params()) {
            statement.bindValue(++index, value);
        }
        SalePeriodSummary summary;
        if (statement.step()) {
            summary.count = statement.columnInt64(0);
            summary.grandTotalMinor = statement.columnInt64(1);
            summary.syncedCount = statement.columnInt64(2);
            summary.pendingSyncCount = statement.columnInt64(3);
        }
        return summary;
    });
}

QCoro::Task<SalePeriodPage> SalePeriodReader::page(SalePeriodQuery query, std::optional<SalePageCursor> after,
                                                   int limit) {
    const std::shared_ptr<AppDatabase> database = database_;
    co_return co_await database->read([&](SqlConnection& connection) {
        db::Condition where = periodCondition(query);
        if (after) {
            where = where && db::Condition::raw("(sold_at < ? OR (sold_at = ? AND local_id < ?))",
                                                {SqlValue(after->soldAtSeconds),
                                                 SqlValue(after->soldAtSeconds), SqlValue(after->localId)});
        }
        const int wanted = std::max(limit, 1);
        SalePeriodPage page;
        page.sales.reserve(std::size_t(wanted));
        int read = 0;
        SalePageCursor last;
        database->posSaleEntries().selectEach(
            connection, where, {db::desc(&PosSaleEntry::soldAt), db::desc(&PosSaleEntry::localId)},
            std::int64_t(wanted), [&](PosSaleEntry&& row) {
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
        if (read == wanted) {
            page.next = std::move(last);
        }
        return page;
    });
}

std::unique_ptr<SalePeriodReader::SummaryWatch> SalePeriodReader::watchSummary(
    SalePeriodQuery query, std::function<void(const SalePeriodSummary&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    return std::make_unique<SummaryWatch>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"}, [this, query]() { return summary(query); },
        std::move(onData), std::move(onError));
}

std::unique_ptr<SalePeriodReader::PageWatch> SalePeriodReader::watchFirstPage(
    SalePeriodQuery query, int limit, std::function<void(const SalePeriodPage&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    return std::make_unique<PageWatch>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"},
        [this, query, limit]() { return page(query, std::nullopt, limit); }, std::move(onData),
        std::move(onError));
}

}  // namespace nelvo
