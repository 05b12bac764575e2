#pragma once

#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class SaleSearchMemo;

// The sales of one store sold in [start, end), narrowed by a search text (sale and invoice numbers
// and the customer name; empty: every sale).
struct SalePeriodQuery {
    std::string storeId{};
    DateTime start{};
    DateTime end{};
    std::string search{};
    // The search also finds a sale by its status and sync status (the documents page's list). The
    // counted summary of a search does not follow it.
    bool searchStatuses = false;

    bool operator==(const SalePeriodQuery&) const = default;
};

// How many sales a period holds, how many of them are synced and how many wait to sync, and the
// sum of their grand totals, all counted by the database.
struct SalePeriodSummary {
    std::int64_t count = 0;
    std::int64_t grandTotalMinor = 0;
    std::int64_t syncedCount = 0;
    std::int64_t pendingSyncCount = 0;

    bool operator==(const SalePeriodSummary&) const = default;
};

// Where a page ended: the next page starts after this sale in the newest-first order.
struct SalePageCursor {
    std::int64_t soldAtSeconds = 0;
    std::string localId{};
};

struct SalePeriodPage {
    // Newest first; a row whose stored record cannot be read is left out (and logged).
    std::vector<PosSaleRecord> sales{};
    // None when the period has no further rows.
    std::optional<SalePageCursor> next{};
};

// Reads one period of the local sales a page at a time, newest first, over the index on
// (store_id, sold_at): no read decodes more than one page, however many sales the store has.
// Lives on the UI thread.
class SalePeriodReader {
public:
    using SummaryWatch = db::QueryWatch<SalePeriodSummary>;
    using PageWatch = db::QueryWatch<SalePeriodPage>;

    // A searched summary first reads the store's search texts, `searchSliceRows` index entries per
    // read of the database thread.
    explicit SalePeriodReader(std::shared_ptr<AppDatabase> database, std::size_t searchSliceRows = 65'536);
    ~SalePeriodReader();

    QCoro::Task<SalePeriodSummary> summary(SalePeriodQuery query);
    // Up to `limit` sales after `after` (from the newest when none).
    QCoro::Task<SalePeriodPage> page(SalePeriodQuery query, std::optional<SalePageCursor> after, int limit);

    // Emits the period's summary at once and again after every committed write of the sales table
    // (a checkout, a sync pass, a refresh), until the returned watch is destroyed.
    std::unique_ptr<SummaryWatch> watchSummary(SalePeriodQuery query,
                                               std::function<void(const SalePeriodSummary&)> onData,
                                               std::function<void(std::exception_ptr)> onError = {});

    // The same for the period's first page of `limit` sales: the cards can show before a long
    // period has been counted.
    std::unique_ptr<PageWatch> watchFirstPage(SalePeriodQuery query, int limit,
                                              std::function<void(const SalePeriodPage&)> onData,
                                              std::function<void(std::exception_ptr)> onError = {});

private:
    std::shared_ptr<AppDatabase> database_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
    // A searched summary counts the store's sales from their search texts kept in memory.
    std::shared_ptr<SaleSearchMemo> searchMemo_;
};

}  // namespace nelvo
