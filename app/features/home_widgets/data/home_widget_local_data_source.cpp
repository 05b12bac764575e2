/*
 * Builds the payload of the home screen widgets from the local database. buildPayload settles the
 * currency, the store and one moment "now", reads the figures in a single database call, adds the
 * sync counts and then hands everything to buildHomeWidgetPayload, which makes the cards without
 * touching the database. Without a store it returns placeholder cards and reads nothing. The
 * object for today's sales is shared state, passed to the read on later calls too. Money is
 * carried in minor units from the figures to the cards and becomes text in money().
 */
#include "features/home_widgets/data/home_widget_local_data_source.h"

#include "core/json/json_text.h"
#include "core/json/whole_number.h"
#include "database/core/app_database.h"
#include "database/core/app_schema.h"
#include "database/core/sql_connection.h"
#include "database/schema/column_storage.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/home_widgets/data/home_widget_today_sales.h"
#include "features/home_widgets/domain/home_widget_routes.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace nelvo {
namespace {

using db::dateTimeFromStoredSeconds;
using db::dateTimeToStoredSeconds;
using std::int64_t;

// Goes through milliseconds since the epoch, so the moment stays the same whatever time zone the
// Qt value is in.
DateTime fromQt(const QDateTime& at) {
    return DateTime::fromMillisecondsSinceEpoch(at.toMSecsSinceEpoch());
}

// The local time zone matters here: the day boundaries and the clock text are taken from this
// value.
QDateTime toQt(const DateTime& at) {
    return QDateTime::fromMSecsSinceEpoch(at.millisecondsSinceEpoch()).toLocalTime();
}

std::string text(const QString& value) {
    return value.toStdString();
}

// "SDG 1234.56": two decimals, no grouping, the minus sign after the blank.
std::string money(int64_t minor, const std::string& currency) {
    // The sign is taken from `minor` below, because whole is 0 for small amounts and would lose
    // it: -50 gives whole 0 and cents 50, and reads "SDG -0.50". Cents under 10 get a leading
    // zero, so 1205 reads "SDG 12.05".
    const int64_t whole = std::llabs(minor) / 100;
    const int64_t cents = std::llabs(minor) % 100;
    return currency + " " + (minor < 0 ? "-" : "") + std::to_string(whole) + "." + (cents < 10 ? "0" : "") +
           std::to_string(cents);
}

// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
int64_t roundAway(double value) {
    return static_cast<int64_t>(std::round(value));
}

// Takes a ratio, not a percentage: 0.256 gives "26%" and -0.125 gives "-13%".
std::string percent(double ratio) {
    return std::to_string(roundAway(ratio * 100.0)) + "%";
}

// Whole quantities lose their decimals and others show two, so 3.0 reads "3" and 2.5 reads "2.50".
std::string quantityText(double quantity) {
    if (quantity == std::floor(quantity)) {
        return std::to_string(static_cast<int64_t>(quantity));
    }
    return QString::number(quantity, 'f', 2).toStdString();
}

std::string clockText(const DateTime& at) {
    return toQt(at).toString(QStringLiteral("HH:mm")).toStdString();
}

// Divisions cut the remainder off: 3599 seconds are 59 minutes ago and 90000 seconds are 1 day
// ago. A moment later than now gives negative seconds and so reads as just now.
std::string relative(const std::optional<DateTime>& at, const DateTime& now, const AppLocalizations& texts) {
    if (!at) {
        return text(texts.homeWidgetRelativeNever());
    }
    const int64_t seconds = (now.millisecondsSinceEpoch() - at->millisecondsSinceEpoch()) / 1000;
    if (seconds < 60) {
        return text(texts.homeWidgetRelativeJustNow());
    }
    if (seconds < 3600) {
        return text(texts.homeWidgetRelativeMinutesAgo(seconds / 60));
    }
    if (seconds >= 86400) {
        return text(texts.homeWidgetRelativeDaysAgo(seconds / 86400));
    }
    // Reached only from 3600 up to 86399 seconds, thus for 1 to 23 hours. The test for days has to
    // stay ahead of it, or a day and more would show as hours.
    return text(texts.homeWidgetRelativeHoursAgo(seconds / 3600));
}

NelvoWidgetMetric metric(const QString& label, std::string value, const char* tone = "neutral") {
    return NelvoWidgetMetric{.label = text(label), .value = std::move(value), .tone = tone};
}

// Growth against yesterday as a ratio: 15000 after 10000 gives 0.5. With nothing to divide by, any
// sales today count as 1.0 (100%), and two days without sales as 0.
double growthOf(const HomeWidgetFigures& f) {
    if (f.yesterdayTotal != 0) {
        return static_cast<double>(f.todayTotal - f.yesterdayTotal) / static_cast<double>(f.yesterdayTotal);
    }
    return f.todayTotal != 0 ? 1.0 : 0.0;
}

// The empty text also tells the callers that there is no branch to bind. They test it before they
// dereference branchId, so a non-empty result must keep meaning that branchId is set. A branch id
// that is an empty text is treated as no branch.
std::string branchCondition(const HomeWidgetReadScope& scope) {
    return scope.branchId && !scope.branchId->empty() ? " AND branch_id = ?" : "";
}

// A sale's "grandTotalMinor" as the sale's own decoding reads it: a whole number, none when absent.
std::int64_t storedSaleTotal(const SqlStatement& s) {
    // json_extract gives NULL when the sale has no such field, which counts as 0. A total stored
    // as a text, or as anything else that is no number, throws and thereby fails the whole reading
    // of the figures.
    switch (s.columnType(0)) {
        case SqlType::Null:
            return 0;
        case SqlType::Integer:
            return s.columnInt64(0);
        case SqlType::Real:
            return wholeNumberToInt64(Json(s.columnDouble(0)));
        default:
            throw std::runtime_error("A stored sale's total is not a number.");
    }
}

}  // namespace

// The reader below takes the columns by position, rowid first, so a change to their order has to
// be made there as well. Within one status the rows come with the smallest quantity first.
std::string homeWidgetLowStockQuery(bool byBranch) {
    return std::string(
               "SELECT rowid, status, available_quantity, reorder_level, minimum_level "
               "FROM inventory_snapshot_entries WHERE store_id = ?") +
           (byBranch ? " AND branch_id = ?" : "") + " AND " + app_schema::kInventoryWantsReorder +
           " ORDER BY status ASC, available_quantity ASC";
}

// All boundaries derive from the one `now` given, in local time. The days are stepped on the
// calendar and not by 24 hours, so a day of 23 or 25 hours at a clock change still starts and ends
// at the right moment.
HomeWidgetReadScope homeWidgetReadScope(std::string storeId, std::optional<std::string> branchId,
                                        const DateTime& now) {
    const QDate today = toQt(now).date();
    return HomeWidgetReadScope{.storeId = std::move(storeId),
                               .branchId = std::move(branchId),
                               .startOfYesterday = fromQt(today.addDays(-1).startOfDay()),
                               .startOfToday = fromQt(today.startOfDay()),
                               .startOfTomorrow = fromQt(today.addDays(1).startOfDay()),
                               .now = now};
}

// Fills one HomeWidgetFigures block by block, with the statements of a block released before the
// next one starts. The branch narrows the stock, register and expense queries here; yesterday's
// sales and the debtors are taken for the whole store.
HomeWidgetFigures readHomeWidgetFigures(const AppDatabase& database, SqlConnection& c,
                                        const HomeWidgetReadScope& scope, HomeWidgetTodaySales& today) {
    HomeWidgetFigures f;
    // Has to come before topProduct() is asked below, since nothing else in this function puts
    // products into the figures.
    today.addTo(database, c, scope, f);
    {
        // Only the sum of yesterday is needed, but each sale's total is the one of its JSON: SQLite
        // reads that one field out of the stored sale, so the rest is not decoded.
        SqlStatement s = c.prepare(
            "SELECT json_extract(sale_json, '$.grandTotalMinor') FROM pos_sale_entries "
            "WHERE store_id = ? AND sold_at >= ? AND sold_at < ?");
        // The range includes its start and leaves its end out, so a sale at exactly midnight
        // belongs to today and is not counted in yesterday.
        s.bindAll(scope.storeId, dateTimeToStoredSeconds(scope.startOfYesterday),
                  dateTimeToStoredSeconds(scope.startOfToday));
        while (s.step()) {
            f.yesterdayTotal += storedSaleTotal(s);
        }
    }
    const std::string byBranch = branchCondition(scope);
    {
        // Only the low rows are read whole; the rest are only counted (a store has 100,000).
        SqlStatement count =
            c.prepare("SELECT COUNT(*) FROM inventory_snapshot_entries WHERE store_id = ?" + byBranch);
        // Bound positions start at 1, while the columns read back start at 0. The branch is bound
        // only when the statement has a second "?".
        count.bind(1, scope.storeId);
        if (!byBranch.empty()) {
            count.bind(2, *scope.branchId);
        }
        const int64_t allRows = count.step() ? count.columnInt64(0) : 0;
        // Ranking and counting need only what the index holds; a store can have thousands of rows
        // that want reordering, and only the three shown are read whole.
        SqlStatement s = c.prepare(homeWidgetLowStockQuery(!byBranch.empty()));
        s.bind(1, scope.storeId);
        if (!byBranch.empty()) {
            s.bind(2, *scope.branchId);
        }
        while (s.step()) {
            f.addStockRow(HomeWidgetStockRow{.status = s.isNull(1) ? std::string("healthy") : s.columnText(1),
                                             .availableQuantity = s.isNull(2) ? 0 : s.columnDouble(2),
                                             .reorderLevel = s.isNull(3) ? 0 : s.columnDouble(3),
                                             .minimumLevel = s.isNull(4) ? 0 : s.columnDouble(4),
                                             .storedRow = s.columnInt64(0)});
        }
        // Prepared once and used again for the rows kept in lowStock, after the ranking has
        // finished. Names looked up inside the loop above would be read for rows that are then not
        // shown.
        SqlStatement names =
            c.prepare("SELECT product_name, sku, barcode FROM inventory_snapshot_entries WHERE rowid = ?");
        for (HomeWidgetStockRow& row : f.lowStock) {
            names.bind(1, row.storedRow);
            if (names.step()) {
                row.productName = names.isNull(0) ? std::string() : names.columnText(0);
                row.sku = names.isNull(1) ? std::string() : names.columnText(1);
                row.barcode = names.isNull(2) ? std::string() : names.columnText(2);
            }
            // SQLite refuses new values on a statement that has been stepped and not reset, so
            // this must run before the next turn binds its rowid, whether or not a row was found.
            names.reset();
            // The rowid was only needed for the lookup and does not leave this function.
            row.storedRow = 0;
        }
        // The count of all rows, not only the low ones: the stock part of the health score divides
        // by it.
        f.stockRowCount = allRows;
    }
    {
        // The condition "> 0" also rules out a NULL balance, which is why debt_balance is read
        // below without a test for NULL.
        SqlStatement s = c.prepare(
            "SELECT name, phone, debt_balance FROM pos_customer_entries WHERE store_id = ? AND debt_balance "
            "> 0");
        s.bind(1, scope.storeId);
        while (s.step()) {
            f.addDebtor(HomeWidgetDebtor{
                .name = s.isNull(0) ? std::string() : s.columnText(0),
                .phone = s.isNull(1) ? std::nullopt : std::optional<std::string>(s.columnText(1)),
                .debtBalance = s.columnDouble(2)});
        }
    }
    {
        // Only the best seller's image is shown: it alone is looked up when its sale lines carry none.
        const HomeWidgetProductAggregate* best = f.topProduct();
        if (best != nullptr && !best->image) {
            SqlStatement s =
                c.prepare("SELECT media_json FROM pos_product_entries WHERE store_id = ? AND id = ?");
            s.bindAll(scope.storeId, best->productId);
            if (s.step()) {
                const std::optional<Json> media = tryParseJson(s.columnText(0));
                // Stored media that is not an object stops the whole reading with an exception; it
                // is not treated as a product without an image.
                if (!media || !media->is_object()) {
                    throw std::runtime_error("A product's stored media is not a JSON object.");
                }
                // topProduct() gives a pointer to a const element of f.products, so the distance
                // to the start of the vector yields the index through which the element can be
                // changed. This holds only while nothing is added to or removed from products
                // after `best` was taken.
                f.products[static_cast<std::size_t>(best - f.products.data())].image =
                    homeWidgetImageFromMedia(*media);
            }
        }
    }
    {
        // The row updated last wins. When there is none, latestRegister stays empty and the cash
        // card falls back to the payments of today's sales.
        SqlStatement s = c.prepare(
            "SELECT status, cash_in_drawer, cash_total, card_total, mobile_money_total, last_shift_closed_at "
            "FROM register_snapshot_entries WHERE store_id = ?" +
            byBranch + " ORDER BY updated_at DESC LIMIT 1");
        s.bind(1, scope.storeId);
        if (!byBranch.empty()) {
            s.bind(2, *scope.branchId);
        }
        if (s.step()) {
            f.latestRegister = HomeWidgetRegisterRow{
                .status = s.isNull(0) ? std::string("unknown") : s.columnText(0),
                .cashInDrawer = s.columnDouble(1),
                .cashTotal = s.columnDouble(2),
                .cardTotal = s.columnDouble(3),
                .mobileMoneyTotal = s.columnDouble(4),
                .lastShiftClosedAt =
                    s.isNull(5) ? std::nullopt
                                : std::optional<DateTime>(dateTimeFromStoredSeconds(s.columnInt64(5)))};
        }
    }
    {
        // business_date is compared for equality, so a row is found only if it was stored as the
        // very second at which the local day starts. The branch condition goes between the WHERE
        // and the ORDER BY, which makes it the third value to bind.
        SqlStatement s = c.prepare(
            "SELECT total_expenses, top_category, remaining_cash_estimate FROM expense_snapshot_entries "
            "WHERE store_id = ? AND business_date = ?" +
            byBranch + " ORDER BY updated_at DESC LIMIT 1");
        s.bindAll(scope.storeId, dateTimeToStoredSeconds(scope.startOfToday));
        if (!byBranch.empty()) {
            s.bind(3, *scope.branchId);
        }
        if (s.step()) {
            f.todayExpense = HomeWidgetExpenseRow{
                .totalExpenses = s.columnDouble(0),
                .topCategory = s.isNull(1) ? std::nullopt : std::optional<std::string>(s.columnText(1)),
                .remainingCashEstimate =
                    s.isNull(2) ? std::nullopt : std::optional<double>(s.columnDouble(2))};
        }
    }
    // Has no condition on store or branch, so the count covers the whole table. Sales that failed
    // to sync are counted as pending here, next to those still waiting.
    f.pendingSales =
        c.queryValue<int64_t>(
             "SELECT COUNT(*) FROM pos_sale_entries WHERE sync_status IN ('pending_sync', 'failed')")
            .value_or(0);
    return f;
}

// Makes one placeholder card per known kind, so the widgets have something to show before a store
// is chosen. The title is the kind with blanks for underscores, so "today_sales" reads "today
// sales"; it is not translated, while the subtitle is.
NelvoHomeWidgetsPayload emptyHomeWidgetPayload(const std::string& currencyCode, const DateTime& now,
                                               const AppLocalizations& texts) {
    NelvoHomeWidgetsPayload payload{
        .storeId = {}, .currencyCode = currencyCode, .generatedAt = now.toIso8601String()};
    for (const std::string& kind : homeWidgetKinds()) {
        std::string title = kind;
        std::replace(title.begin(), title.end(), '_', ' ');
        payload.widgets.push_back(NelvoWidgetCardSnapshot{.kind = kind,
                                                          .title = title,
                                                          .primary = "-",
                                                          .subtitle = text(texts.homeWidgetSubSignIn()),
                                                          .status = "empty",
                                                          .accent = "blue",
                                                          .updatedAt = payload.generatedAt});
    }
    return payload;
}

namespace {

// What every card of the payload is made from.
struct CardInputs {
    const HomeWidgetFigures& figures;
    const std::string& currency;
    const DateTime& now;
    const std::string at;
    const AppLocalizations& texts;
    bool offline = false;
    double growth = 0;
    int64_t pending = 0;
    int64_t failed = 0;

    // Stamps the card with the moment that the payload carries as generatedAt. The caller fills in
    // the rest.
    NelvoWidgetCardSnapshot card(const char* kind, const QString& title) const {
        return NelvoWidgetCardSnapshot{.kind = kind, .title = text(title), .updatedAt = at};
    }
};

// Growth of exactly 0 counts as good and shows green. A day without sales after one with sales has
// growth -1: the card is "empty", red, and reads "-100%".
NelvoWidgetCardSnapshot todaySalesCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    const double growth = in.growth;
    NelvoWidgetCardSnapshot sales = in.card("today_sales", texts.homeWidgetCardTodaySales());
    sales.route = "/reports";
    sales.sparkline.assign(f.buckets.begin(), f.buckets.end());
    sales.primary = money(f.todayTotal, currency);
    sales.subtitle = text(texts.homeWidgetSubTransactions(f.todayCount));
    sales.status = f.todayCount == 0 ? "empty" : "ready";
    sales.accent = growth >= 0 ? "green" : "red";
    sales.trend = growth;
    sales.metrics = {
        metric(texts.homeWidgetLabelYesterday(), money(f.yesterdayTotal, currency)),
        metric(texts.homeWidgetLabelGrowth(), percent(growth), growth >= 0 ? "success" : "danger")};
    return sales;
}

// The number on top counts all low rows, while the items list only the rows kept in f.lowStock, so
// the two can differ.
NelvoWidgetCardSnapshot lowStockCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot low = in.card("low_stock_alert", texts.homeWidgetCardLowStock());
    low.route = "/inventory?filter=low_stock";
    low.primary = std::to_string(f.lowStockCount);
    const bool anyLow = f.lowStockCount > 0;
    low.subtitle =
        text(anyLow ? texts.homeWidgetSubItemsNeedAttention() : texts.homeWidgetSubInventoryHealthy());
    low.status = anyLow ? "ready" : "empty";
    low.accent = anyLow ? "amber" : "green";
    for (const HomeWidgetStockRow& row : f.lowStock) {
        low.items.push_back(NelvoWidgetListItem{
            .title = row.productName,
            .subtitle = !row.sku.empty() ? std::optional(row.sku)
                                         : (!row.barcode.empty() ? std::optional(row.barcode) : std::nullopt),
            .value = quantityText(row.availableQuantity),
            .tone = row.status == "out_of_stock" ? "danger" : "warning"});
    }
    return low;
}

// Has two sources. With a register row the large figure is the cash in the drawer and the metrics
// are the register's totals. Without one, cash from today's payments serves as both, and the
// status "unconfigured" marks the figures as derived.
NelvoWidgetCardSnapshot cashRegisterCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot cash = in.card("cash_register_summary", texts.homeWidgetCardCashRegister());
    cash.route = "/settings/home-widgets?focus=cash_register";
    int64_t cashMinor = 0;
    int64_t cardMinor = 0;
    int64_t mobileMinor = 0;
    if (f.latestRegister) {
        const HomeWidgetRegisterRow& r = *f.latestRegister;
        const bool open = r.status == "open";
        // The register's amounts are stored as real numbers and go through homeWidgetMinor before
        // money(), which takes minor units.
        cash.primary = money(homeWidgetMinor(r.cashInDrawer), currency);
        cash.subtitle = text(open ? texts.homeWidgetSubRegisterOpen() : texts.homeWidgetSubRegisterClosed());
        cash.accent = open ? "green" : "blue";
        cash.status = "ready";
        cashMinor = homeWidgetMinor(r.cashTotal);
        cardMinor = homeWidgetMinor(r.cardTotal);
        mobileMinor = homeWidgetMinor(r.mobileMoneyTotal);
        cash.footer =
            r.lastShiftClosedAt
                ? text(texts.homeWidgetSubLastClose(QString::fromStdString(clockText(*r.lastShiftClosedAt))))
                : text(texts.homeWidgetSubRegisterNotSynced());
    } else {
        // A cash payment's applied amount already leaves the change out: it is what stayed in the
        // drawer.
        cashMinor = f.payments.cash;
        cardMinor = f.payments.card;
        mobileMinor = f.payments.mobileMoney;
        cash.primary = money(cashMinor, currency);
        cash.subtitle = text(texts.homeWidgetSubDerivedFromSales());
        cash.accent = "blue";
        cash.status = "unconfigured";
        cash.footer = text(texts.homeWidgetSubRegisterNotSynced());
    }
    cash.metrics = {metric(texts.homeWidgetLabelCash(), money(cashMinor, currency)),
                    metric(texts.homeWidgetLabelCard(), money(cardMinor, currency)),
                    metric(texts.homeWidgetLabelMobile(), money(mobileMinor, currency))};
    return cash;
}

NelvoWidgetCardSnapshot topProductCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot top = in.card("top_selling_product", texts.homeWidgetCardTopProduct());
    top.route = "/reports";
    top.accent = "purple";
    // Null when there is no best seller; the revenue metric below then shows 0, so the card has
    // its metric in both cases.
    const HomeWidgetProductAggregate* best = f.topProduct();
    if (best) {
        top.primary = best->name;
        top.subtitle = text(texts.homeWidgetSubSold(QString::fromStdString(quantityText(best->quantity))));
        top.status = "ready";
        top.items.push_back(NelvoWidgetListItem{
            .title = best->name, .value = money(best->revenueMinor, currency), .image = best->image});
    } else {
        top.primary = text(texts.homeWidgetSubNoSalesYet());
        top.subtitle = text(texts.homeWidgetSubWaitingForSales());
        top.status = "empty";
    }
    top.metrics = {metric(texts.homeWidgetLabelRevenue(), money(best ? best->revenueMinor : 0, currency))};
    return top;
}

NelvoWidgetCardSnapshot dailyProfitCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot profit = in.card("daily_profit", texts.homeWidgetCardDailyProfit());
    profit.route = "/reports";
    const int64_t revenue = f.todayTotal;
    const int64_t gain = revenue - f.costMinor;
    // The margin is 0 when there is no revenue, which avoids a division by zero. Revenue of 20000
    // with costs of 15000 gives a gain of 5000 and a margin of 0.25.
    const double margin = revenue > 0 ? static_cast<double>(gain) / static_cast<double>(revenue) : 0.0;
    profit.primary = money(gain, currency);
    profit.subtitle = text(texts.homeWidgetSubEstimatedMargin(QString::fromStdString(percent(margin))));
    profit.status = revenue != 0 ? "ready" : "empty";
    profit.accent = gain < 0 ? "red" : "green";
    // The bar is held between 0 and 1, while the subtitle shows the real margin: revenue of 10000
    // with costs of 12000 reads "-20%" with an empty bar.
    profit.progress = std::clamp(margin, 0.0, 1.0);
    profit.metrics = {metric(texts.homeWidgetLabelRevenue(), money(revenue, currency)),
                      metric(texts.homeWidgetLabelCost(), money(f.costMinor, currency))};
    return profit;
}

NelvoWidgetCardSnapshot syncStatusCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const AppLocalizations& texts = in.texts;
    const int64_t pending = in.pending;
    const int64_t failed = in.failed;
    const bool offline = in.offline;
    const DateTime& now = in.now;
    NelvoWidgetCardSnapshot sync = in.card("pending_sync", texts.homeWidgetCardSyncStatus());
    sync.route = "/sync";
    // A failed job outranks being offline, which outranks pending work. The main text below ranks
    // differently: with failures while offline the status is "error", but the text still says
    // offline and the subtitle gives the failures.
    sync.status = failed >= 1 ? "error" : offline ? "offline" : pending == 0 ? "ready" : "pending";
    sync.primary = text(offline        ? texts.homeWidgetSubOffline()
                        : pending != 0 ? texts.homeWidgetSubPending(pending)
                                       : texts.homeWidgetSubSynced());
    sync.subtitle = text(failed >= 1 ? texts.homeWidgetSubFailedJobs(failed)
                                     : texts.homeWidgetSubLastSync(QString::fromStdString(
                                           relative(f.lastSuccessfulSync, now, texts))));
    // Pending work alone leaves the card green; only failures and being offline change the colour.
    sync.accent = failed >= 1 ? "red" : offline ? "amber" : "green";
    sync.metrics = {metric(texts.homeWidgetLabelUploads(), std::to_string(pending)),
                    metric(texts.homeWidgetLabelErrors(), std::to_string(failed))};
    return sync;
}

// Uses none of the figures, so the card is the same whatever was sold.
NelvoWidgetCardSnapshot quickActionsCard(const CardInputs& in) {
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot quick = in.card("quick_actions", texts.homeWidgetCardQuickActions());
    quick.primary = "Nelvo POS";
    quick.subtitle = text(texts.homeWidgetSubJumpIntoWork());
    quick.status = "ready";
    quick.accent = "blue";
    const std::pair<const char*, QString> actions[] = {{"new_sale", texts.homeWidgetActionNewSale()},
                                                       {"scan_barcode", texts.homeWidgetActionScanBarcode()},
                                                       {"add_product", texts.homeWidgetActionAddProduct()},
                                                       {"reports", texts.homeWidgetActionViewReports()}};
    // The route and the uri are both derived from the id, so a new action needs an id that
    // nvelvoWidgetRouteForAction and nelvoWidgetUri know.
    for (const auto& [id, label] : actions) {
        const QString action = QString::fromLatin1(id);
        quick.actions.push_back(NelvoWidgetAction{.id = id,
                                                  .label = text(label),
                                                  .route = text(nelvoWidgetRouteForAction(action)),
                                                  .uri = text(nelvoWidgetUri(action))});
    }
    return quick;
}

NelvoWidgetCardSnapshot customerCreditCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot credit = in.card("customer_credit", texts.homeWidgetCardCustomerCredit());
    credit.route = "/debt";
    // The total is already in minor units, whereas the single debtor's balance below is a real
    // amount and has to be converted.
    credit.primary = money(f.debtTotal, currency);
    credit.subtitle = text(texts.homeWidgetSubCustomersOutstanding(f.debtorCount));
    credit.status = f.debtorCount > 0 ? "ready" : "empty";
    credit.accent = f.debtorCount > 0 ? "amber" : "green";
    if (f.topDebtor) {
        credit.items.push_back(
            NelvoWidgetListItem{.title = f.topDebtor->name,
                                .subtitle = f.topDebtor->phone,
                                .value = money(homeWidgetMinor(f.topDebtor->debtBalance), currency),
                                .tone = "warning"});
    }
    return credit;
}

NelvoWidgetCardSnapshot expenseCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const std::string& currency = in.currency;
    const AppLocalizations& texts = in.texts;
    NelvoWidgetCardSnapshot expense = in.card("expense_snapshot", texts.homeWidgetCardExpenses());
    expense.route = "/settings/home-widgets?focus=expenses";
    expense.accent = "amber";
    std::optional<std::string> category;
    std::string estimate = "-";
    if (f.todayExpense) {
        category = f.todayExpense->topCategory;
        expense.primary = money(homeWidgetMinor(f.todayExpense->totalExpenses), currency);
        // The same missing category gives two texts: "no category" here and "unavailable" in the
        // metric at the end, where a day without an expense row ends up as well.
        expense.subtitle = category.value_or(text(texts.homeWidgetSubNoCategory()));
        expense.status = "ready";
        if (f.todayExpense->remainingCashEstimate) {
            estimate = money(homeWidgetMinor(*f.todayExpense->remainingCashEstimate), currency);
        }
    } else {
        expense.primary = money(0, currency);
        expense.subtitle = text(texts.homeWidgetSubExpensesNotSynced());
        expense.status = "unconfigured";
    }
    expense.metrics = {
        metric(texts.homeWidgetLabelTopCategory(), category.value_or(text(texts.homeWidgetSubUnavailable()))),
        metric(texts.homeWidgetLabelCashEstimate(), estimate)};
    return expense;
}

NelvoWidgetCardSnapshot businessHealthCard(const CardInputs& in) {
    const HomeWidgetFigures& f = in.figures;
    const AppLocalizations& texts = in.texts;
    const double growth = in.growth;
    const int64_t pending = in.pending;
    const int64_t failed = in.failed;
    NelvoWidgetCardSnapshot health = in.card("business_health", texts.homeWidgetCardBusinessHealth());
    health.route = "/dashboard";
    health.status = "ready";
    // Maps growth from -1..1 to 0..1, so unchanged sales score 0.5. Growth beyond a doubling adds
    // nothing more.
    const double salesScore = (std::clamp(growth, -1.0, 1.0) + 1.0) / 2.0;
    // A store without stock rows gets a fixed 0.8, which also keeps the division from having a
    // zero below.
    const double stockScore = f.stockRowCount == 0 ? 0.8
                                                   : 1.0 - static_cast<double>(f.lowStockCount) /
                                                               static_cast<double>(f.stockRowCount);
    // One failed job costs more than any amount of pending work: 0.2 against 0.65.
    const double syncScore = failed >= 1 ? 0.2 : pending == 0 ? 1.0 : 0.65;
    const double cashScore = !f.latestRegister ? 0.65 : f.latestRegister->status == "open" ? 1.0 : 0.75;
    const int64_t score = std::clamp<int64_t>(
        roundAway((salesScore + stockScore + syncScore + cashScore) / 4.0 * 100.0), 0, 100);
    health.primary = std::to_string(score);
    health.progress = static_cast<double>(score) / 100.0;
    if (score >= 80) {
        health.subtitle = text(texts.homeWidgetSubStrongDay());
        health.accent = "green";
    } else if (score >= 55) {
        health.subtitle = text(texts.homeWidgetSubWatchAreas());
        health.accent = "amber";
    } else {
        health.subtitle = text(texts.homeWidgetSubNeedsAttention());
        health.accent = "red";
    }
    health.metrics = {metric(texts.homeWidgetLabelSales(), percent(salesScore)),
                      metric(texts.homeWidgetLabelStock(), percent(stockScore)),
                      metric(texts.homeWidgetLabelCashflow(), percent(cashScore)),
                      metric(texts.homeWidgetLabelSync(), percent(syncScore))};
    return health;
}

}  // namespace

// Makes the payload from its arguments alone, so equal input gives equal cards. Pending work is
// the sum of the queued jobs and the unsynced sales.
NelvoHomeWidgetsPayload buildHomeWidgetPayload(const HomeWidgetFigures& f, const std::string& storeId,
                                               const std::string& currency, const DateTime& now, bool offline,
                                               const AppLocalizations& texts) {
    const CardInputs in{.figures = f,
                        .currency = currency,
                        .now = now,
                        .at = now.toIso8601String(),
                        .texts = texts,
                        .offline = offline,
                        .growth = growthOf(f),
                        .pending = f.pendingWork + f.pendingSales,
                        .failed = f.failedWork};
    NelvoHomeWidgetsPayload payload{.storeId = storeId, .currencyCode = currency, .generatedAt = in.at};
    // The cards appear in the payload in the order of this list. A new card needs a builder with
    // the same signature and a place here.
    for (NelvoWidgetCardSnapshot (*build)(const CardInputs&) :
         {&todaySalesCard, &lowStockCard, &cashRegisterCard, &topProductCard, &dailyProfitCard,
          &syncStatusCard, &quickActionsCard, &customerCreditCard, &expenseCard, &businessHealthCard}) {
        payload.widgets.push_back(build(in));
    }
    return payload;
}

HomeWidgetLocalDataSource::HomeWidgetLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                     const Clock& clock)
    : database_(std::move(database)), clock_(clock), today_(std::make_shared<HomeWidgetTodaySales>()) {}

// One `now` serves the day boundaries, the relative times and the stamps, so a call that runs
// across midnight does not mix two days. The texts are held by a shared pointer for the whole
// coroutine, because they are used again after the last await.
QCoro::Task<NelvoHomeWidgetsPayload> HomeWidgetLocalDataSource::buildPayload(bool offline,
                                                                             AppSession session) {
    const std::shared_ptr<const AppLocalizations> texts = platformAppLocalizations();
    const DateTime now = DateTime::now(clock_).toLocal();
    std::string currency;
    if (session.store && session.store->currencyCode) {
        currency = QString::fromStdString(*session.store->currencyCode).trimmed().toStdString();
    }
    // A missing code and one of blanks alone both end here.
    if (currency.empty()) {
        currency = "SDG";
    }
    const std::string storeId = session.store ? session.store->id : std::string();
    // Returns before the database is touched, so a session without a store, or with an empty store
    // id, costs no query.
    if (storeId.empty()) {
        co_return emptyHomeWidgetPayload(currency, now, *texts);
    }
    // Without a branch in the session the scope covers the whole store.
    const HomeWidgetReadScope scope = homeWidgetReadScope(
        storeId, session.branch ? std::optional<std::string>(session.branch->id) : std::nullopt, now);
    // The lambda holds its own copy of the scope and shares ownership of the database and of
    // today's sales, so it relies on nothing in this frame or in the data source itself.
    auto reading = database_->read([scope, database = database_, today = today_](SqlConnection& c) {
        return readHomeWidgetFigures(*database, c, scope, *today);
    });
    HomeWidgetFigures figures = co_await std::move(reading);
    // These three values are awaited one after another once the figures are read, so work queued
    // in between can show in them and not yet in the figures.
    SyncBookkeeping bookkeeping(database_, clock_);
    QCoro::Task<int64_t> pendingWork = bookkeeping.pendingSyncCount();
    figures.pendingWork = co_await std::move(pendingWork);
    QCoro::Task<int64_t> failedWork = bookkeeping.failedSyncCount();
    figures.failedWork = co_await std::move(failedWork);
    QCoro::Task<std::optional<DateTime>> lastSync = bookkeeping.lastSuccessfulSyncAt();
    figures.lastSuccessfulSync = co_await std::move(lastSync);
    co_return buildHomeWidgetPayload(figures, storeId, currency, now, offline, *texts);
}

}  // namespace nelvo
