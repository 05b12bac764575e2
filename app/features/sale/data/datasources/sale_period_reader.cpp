#include "features/sale/data/datasources/sale_period_reader.h"

#include "core/logging/nelvo_logger.h"
#include "core/text/unicode_trim.h"
#include "database/schema/column_storage.h"
#include "database/schema/condition.h"
#include "database/search/sale_period_sql.h"
#include "database/search/sale_status_texts_sql.h"
#include "database/search/search_text_pool.h"
#include "database/search/sliced_store_memo.h"
#include "database/search/store_rows_among.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace nelvo {
namespace {

using db::PosSaleEntry;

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

// Whether any sale of the store has a status text that holds the needle (from the texts the
// sales table's triggers keep, a few rows).
bool anyStatusTextHolds(SqlConnection& connection, const std::string& storeId, const std::string& needle) {
    SqlStatement texts = connection.prepare(std::string("SELECT status_text FROM ") +
                                            db::kSaleStatusTextsView + " WHERE store_id = ?");
    texts.bindAll(storeId);
    while (texts.step()) {
        if (texts.columnText(0).find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

db::Condition periodCondition(SqlConnection& connection, const SalePeriodQuery& query) {
    db::Condition where =
        db::Condition::raw("store_id = ? AND sold_at >= ? AND sold_at < ?",
                           {SqlValue(query.storeId), SqlValue(db::dateTimeToStoredSeconds(query.start)),
                            SqlValue(db::dateTimeToStoredSeconds(query.end))});
    const std::string needle = searchNeedle(query.search);
    // The statuses are not in the period index: tested on a row they cost a read of that row, so
    // they are tested only when some sale of the store could match by them.
    if (!needle.empty() && query.searchStatuses && anyStatusTextHolds(connection, query.storeId, needle)) {
        where = where && db::Condition::raw("(instr(" + std::string(db::salePeriodSearchText()) +
                                                ", ?) > 0 OR instr(" +
                                                std::string(db::saleStatusSearchText()) + ", ?) > 0)",
                                            {SqlValue(needle), SqlValue(needle)});
    } else if (!needle.empty()) {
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
}

SalePeriodSummary& operator+=(SalePeriodSummary& sum, const SalePeriodSummary& part) {
    sum.count += part.count;
    sum.grandTotalMinor += part.grandTotalMinor;
    sum.syncedCount += part.syncedCount;
    sum.pendingSyncCount += part.pendingSyncCount;
    return sum;
}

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
    const std::int64_t endDay = floorDiv(end, db::kSecondsPerSaleDay);
    const auto scanned = [&](std::int64_t from, std::int64_t to) {
        return scannedSummary(connection,
                              db::Condition::raw("store_id = ? AND sold_at >= ? AND sold_at < ?",
                                                 {SqlValue(query.storeId), SqlValue(from), SqlValue(to)}));
    };
    if (firstDay >= endDay) {
        return scanned(start, end);
    }
    SalePeriodSummary summary = scanned(start, firstDay * db::kSecondsPerSaleDay);
    summary += scanned(endDay * db::kSecondsPerSaleDay, end);
    SqlStatement statement = connection.prepare(
        "SELECT COALESCE(SUM(sale_count), 0), COALESCE(SUM(total_minor), 0), "
        "COALESCE(SUM(CASE sync_class WHEN ? THEN sale_count ELSE 0 END), 0), "
        "COALESCE(SUM(CASE sync_class WHEN ? THEN sale_count ELSE 0 END), 0) "
        "FROM " +
        std::string(db::kSaleDayTotalsView) + " WHERE store_id = ? AND day >= ? AND day < ?");
    statement.bindAll(std::int64_t(db::kSaleDayClassSynced), std::int64_t(db::kSaleDayClassPending),
                      query.storeId, firstDay, endDay);
    if (statement.step()) {
        summary += SalePeriodSummary{statement.columnInt64(0), statement.columnInt64(1),
                                     statement.columnInt64(2), statement.columnInt64(3)};
    }
    return summary;
}

}  // namespace

// One store's sales as a searched summary counts them: each sale's second, amount in minor units,
// sync class and search text, read from the period index a slice at a time and then patched from
// the rows each later write changed. Counting a search text over the index itself decrypted every
// page of it on each keystroke (about 80 MB at 1,000,000 sales, far more than the page cache
// holds); in memory it is one pass over the texts. Kept in rowid order, where a new sale lands at
// the end.
class SaleSearchMemo final : public db::SlicedStoreMemo {
public:
    static constexpr char kTable[] = "pos_sale_entries";

    explicit SaleSearchMemo(std::size_t sliceRows) : SlicedStoreMemo(kTable, sliceRows) {}

    SalePeriodSummary summary(std::int64_t start, std::int64_t end, std::string_view needle) const {
        SalePeriodSummary summary;
        for (const Sale& sale : sales_) {
            if (sale.syncClass == kGone || sale.soldAt < start || sale.soldAt >= end ||
                texts_.view(sale.text).find(needle) == std::string_view::npos) {
                continue;
            }
            ++summary.count;
            summary.grandTotalMinor += sale.totalMinor;
            summary.syncedCount += sale.syncClass == db::kSaleDayClassSynced ? 1 : 0;
            summary.pendingSyncCount += sale.syncClass == db::kSaleDayClassPending ? 1 : 0;
        }
        return summary;
    }

private:
    // Marks a sale that is no longer the store's, or has no second: never counted.
    static constexpr std::uint8_t kGone = 0xFF;

    struct Sale {
        std::int64_t rowid = 0;
        std::int64_t soldAt = 0;
        std::int64_t totalMinor = 0;
        db::SearchTextPool::Span text;
        std::uint8_t syncClass = kGone;
    };

    // The same values the SQL summary counts, each sale's amount rounded to minor units first.
    static constexpr char kColumns[] =
        "SELECT rowid, sold_at, CAST(ROUND(grand_total * 100) AS INTEGER), "
        "(CASE sync_status WHEN 'synced' THEN 1 WHEN 'pending_sync' THEN 2 ELSE 0 END), store_id, ";

    static std::string columns() { return std::string(kColumns) + std::string(db::salePeriodSearchText()); }

    void startReading(SqlConnection& c, const std::string& storeId) override {
        resumeAfter_.reset();
        sales_.clear();
        texts_.clear();
        // Sized once from the day totals: grown by doubling, a million sales left about twice
        // their size of freed blocks in the heap.
        expected_ = std::size_t(c.queryValue<std::int64_t>("SELECT COALESCE(SUM(sale_count), 0) FROM " +
                                                               std::string(db::kSaleDayTotalsView) +
                                                               " WHERE store_id = ?",
                                                           storeId)
                                    .value_or(0));
        sales_.reserve(expected_);
    }

    // In the period index's order, from the index alone; after the last slice the sales are put in
    // rowid order (an ORDER BY rowid would sort every entry in SQL).
    bool readSlice(SqlConnection& c, const std::string& storeId, std::size_t rows) override {
        std::string sql = columns() + ", local_id FROM pos_sale_entries WHERE store_id = ?";
        if (resumeAfter_) {
            sql += " AND (sold_at, local_id) > (?, ?)";
        }
        SqlStatement statement = c.prepare(sql + " ORDER BY sold_at, local_id LIMIT ?");
        int index = 0;
        statement.bindText(++index, storeId);
        if (resumeAfter_) {
            statement.bindInt64(++index, resumeAfter_->first);
            statement.bindText(++index, resumeAfter_->second);
        }
        statement.bindInt64(++index, std::int64_t(rows));
        constexpr std::size_t kSampled = 1024;
        std::size_t read = 0;
        std::optional<std::pair<std::int64_t, std::string>> last;
        while (statement.step()) {
            ++read;
            sales_.push_back(saleOf(statement));
            last.emplace(statement.columnInt64(1), statement.columnText(6));
            if (sales_.size() == kSampled && expected_ > kSampled) {
                texts_.reserve(texts_.size() / kSampled * expected_ * 11 / 10);
            }
        }
        if (read == rows) {
            resumeAfter_ = std::move(last);
            return false;
        }
        sales_.shrink_to_fit();
        std::sort(sales_.begin(), sales_.end(),
                  [](const Sale& a, const Sale& b) { return a.rowid < b.rowid; });
        return true;
    }

    bool mostlyStale() const override { return texts_.mostlyStale(); }

    Sale saleOf(const SqlStatement& statement) {
        Sale sale;
        sale.rowid = statement.columnInt64(0);
        sale.soldAt = statement.columnInt64(1);
        sale.totalMinor = statement.columnInt64(2);
        sale.syncClass = statement.isNull(1) ? kGone : std::uint8_t(statement.columnInt64(3));
        sale.text = texts_.append(statement.columnText(5));
        return sale;
    }

    void patch(SqlConnection& c, const std::string& storeId,
               const std::vector<std::int64_t>& rowids) override {
        // A changed row that is gone, or now another store's, stops counting.
        for (const std::int64_t rowid : rowids) {
            if (Sale* kept = find(rowid)) {
                kept->syncClass = kGone;
                texts_.release(kept->text);
            }
        }
        db::forEachStoreRowAmong(
            c, columns() + " FROM pos_sale_entries NOT INDEXED WHERE store_id = ?", storeId, rowids,
            [&](const SqlStatement& statement) {
                Sale sale = saleOf(statement);
                if (Sale* kept = find(sale.rowid)) {
                    *kept = sale;
                } else {
                    sales_.insert(std::lower_bound(sales_.begin(), sales_.end(), sale.rowid,
                                                   [](const Sale& a, std::int64_t b) { return a.rowid < b; }),
                                  sale);
                }
            });
    }

    Sale* find(std::int64_t rowid) {
        const auto found = std::lower_bound(sales_.begin(), sales_.end(), rowid,
                                            [](const Sale& a, std::int64_t b) { return a.rowid < b; });
        return found != sales_.end() && found->rowid == rowid ? &*found : nullptr;
    }

    // Where the next slice starts in the index: after this second and local id.
    std::optional<std::pair<std::int64_t, std::string>> resumeAfter_;
    std::size_t expected_ = 0;
    std::vector<Sale> sales_;
    db::SearchTextPool texts_{"The sales' search texts outgrow the summary's search memo."};
};

SalePeriodReader::SalePeriodReader(std::shared_ptr<AppDatabase> database, std::size_t searchSliceRows)
    : database_(std::move(database)),
      notifier_(std::make_unique<db::TableChangeNotifier>(*database_)),
      searchMemo_(std::make_shared<SaleSearchMemo>(searchSliceRows)) {}

SalePeriodReader::~SalePeriodReader() = default;

QCoro::Task<SalePeriodSummary> SalePeriodReader::summary(SalePeriodQuery query) {
    const std::shared_ptr<AppDatabase> database = database_;
    if (searchNeedle(query.search).empty()) {
        auto reading = database->read([query = std::move(query)](SqlConnection& connection) {
            return dayTotalsSummary(connection, query);
        });
        co_return co_await std::move(reading);
    }
    const std::int64_t start = db::dateTimeToStoredSeconds(query.start);
    const std::int64_t end = db::dateTimeToStoredSeconds(query.end);
    auto counting = db::readWhenWhole(
        database, searchMemo_, query.storeId,
        [start, end, needle = searchNeedle(query.search)](const SaleSearchMemo& memo, SqlConnection&) {
            return memo.summary(start, end, needle);
        });
    co_return co_await std::move(counting);
}

QCoro::Task<SalePeriodPage> SalePeriodReader::page(SalePeriodQuery query, std::optional<SalePageCursor> after,
                                                   int limit) {
    const std::shared_ptr<AppDatabase> database = database_;
    co_return co_await database->read([&](SqlConnection& connection) {
        db::Condition where = periodCondition(connection, query);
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
