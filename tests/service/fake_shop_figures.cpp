/*
 * Works out dashboard and report figures afresh on each call from the stored records. Sales
 * figures start from countedSales(), which drops voided and undated sales and nets off refunds,
 * and are then cut to a period by inside(). Stock, customer and purchasing figures read the
 * catalog and operations records directly. Amounts are summed unrounded and passed through money()
 * at the end, so the order of the records does not change a total by a cent here and there.
 */
#include "fake_shop_figures.h"

#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_shop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace nelvo::test {
namespace {

// Rounds to two decimals, halves away from zero, which also hides binary drift: 0.1 + 0.2 goes out
// as 0.3.
double money(double value) {
    return std::round(value * 100) / 100;
}

// A counted sale: its day, branch, net value (total less refunds) and lines. Voided sales count
// for nothing.
struct CountedSale {
    QDate day;
    std::string branchId;
    std::string documentType;
    double net = 0;
    // Points into the service's state and owns nothing, so a CountedSale must not be kept across a
    // change to the sale records.
    const Json* record = nullptr;
};

std::vector<CountedSale> countedSales(FakeService& service) {
    std::vector<CountedSale> out;
    const Json& records = service.state()["sale_records"];
    if (!records.is_object() || !records.contains("sales") || !records["sales"].is_object()) {
        return out;
    }
    for (const auto& [id, sale] : records["sales"].items()) {
        if (!sale.is_object() || fakeText(sale, "status") == "voided") {
            continue;
        }
        const QDateTime soldAt =
            QDateTime::fromString(QString::fromStdString(fakeText(sale, "sold_at")), Qt::ISODateWithMs);
        // A sale whose time is missing or unreadable belongs to no day, so it is left out of every
        // figure built on this list.
        if (!soldAt.isValid()) {
            continue;
        }
        const Json totals = sale.value("totals", Json::object());
        const double total =
            totals.is_object() ? fakeNumber(totals, "grand_total") : fakeNumber(sale, "grand_total");
        // The day is the UTC one: a sale at 00:30 on 1 March at +02:00 counts on the last day of
        // February. A total of 100 with 30 refunded gives a net of 70.
        out.push_back({soldAt.toUTC().date(), fakeText(sale, "branch_id"), fakeText(sale, "document_type"),
                       money(total - fakeNumber(sale, "refunded_total")), &sale});
    }
    return out;
}

// Both ends belong to the period, so a one-day period has first equal to last.
bool inside(const QDate& day, const FakePeriod& period) {
    return day >= period.first && day <= period.last;
}

// One point per day of the period (at most the last 31 days of it), labelled "MM-DD".
Json trendOf(const std::vector<CountedSale>& sales, const FakePeriod& period) {
    // Going back 30 days with both ends included gives 31 points. A 90-day period therefore shows
    // only its last 31 days, while a shorter one keeps its own first day.
    const QDate first = std::max(period.first, period.last.addDays(-30));
    std::map<QDate, double> byDay;
    for (const CountedSale& sale : sales) {
        if (inside(sale.day, {first, period.last})) {
            byDay[sale.day] += sale.net;
        }
    }
    Json trend = Json::array();
    for (QDate day = first; day <= period.last; day = day.addDays(1)) {
        // Reading byDay creates a 0 for a day without sales, so the trend has no gaps.
        trend.push_back(Json{{"label", day.toString(QStringLiteral("MM-dd")).toStdString()},
                             {"value", money(byDay[day])}});
    }
    return trend;
}

double sumIn(const std::vector<CountedSale>& sales, const FakePeriod& period) {
    double total = 0;
    for (const CountedSale& sale : sales) {
        total += inside(sale.day, period) ? sale.net : 0;
    }
    return money(total);
}

}  // namespace

// Turns a period name into inclusive days. The named periods end today, and only "custom" uses
// start and end.
FakePeriod fakePeriod(FakeService& service, const std::string& period, std::optional<QDate> start,
                      std::optional<QDate> end) {
    const QDate today = fakeShopNow(service).date();
    if (period == "today") {
        return {today, today};
    }
    if (period == "this_week") {
        // Qt numbers Monday 1 and Sunday 7, so the week starts on Monday: on a Wednesday, 1 - 3
        // goes back two days.
        return {today.addDays(1 - today.dayOfWeek()), today};
    }
    if (period == "this_year") {
        return {QDate(today.year(), 1, 1), today};
    }
    if (period == "last_7_days") {
        // Today is one of the seven days, hence six days back; the 30 and 90 day periods below
        // count the same way.
        return {today.addDays(-6), today};
    }
    if (period == "last_30_days") {
        return {today.addDays(-29), today};
    }
    if (period == "last_90_days") {
        return {today.addDays(-89), today};
    }
    if (period == "custom" && start && end && start->isValid() && end->isValid() && *start <= *end) {
        return {*start, *end};
    }
    // "this_month" has no branch of its own and lands here, as does an unknown name or a custom
    // range with a missing, invalid or reversed date.
    return {QDate(today.year(), today.month(), 1), today};
}

Json fakeDashboardSummary(FakeService& service) {
    const std::vector<CountedSale> sales = countedSales(service);
    const FakePeriod month = fakePeriod(service, "this_month");
    // The week can begin before the month does, so early in a month week_sales may be above
    // month_sales.
    const FakePeriod week = fakePeriod(service, "this_week");
    const FakePeriod today = fakePeriod(service, "today");
    std::map<std::string, double> revenueByProduct;
    std::map<std::string, std::pair<double, int>> byBranch;
    for (const CountedSale& sale : sales) {
        // Top products and branch figures cover the month to date; the trend and the period totals
        // take the full list instead.
        if (!inside(sale.day, month)) {
            continue;
        }
        auto& branch = byBranch[sale.branchId];
        branch.first += sale.net;
        branch.second += 1;
        const Json lines = sale.record->value("line_items", Json::array());
        for (const Json& line : lines.is_array() ? lines : Json::array()) {
            // Refunded units earn nothing: 5 sold with 2 refunded at 10 adds 30. This is quantity
            // times unit price, so amounts held only in the sale's totals are not in it, and
            // product revenues need not add up to the branch totals. Lines are grouped by name, so
            // two products with the same name share one entry.
            const double kept = fakeNumber(line, "quantity") - fakeNumber(line, "refunded_quantity");
            revenueByProduct[fakeText(line, "name")] += kept * fakeNumber(line, "unit_price");
        }
    }
    std::vector<std::pair<std::string, double>> top(revenueByProduct.begin(), revenueByProduct.end());
    // Highest revenue first, with ties settled by name so that equal products come out in the same
    // order each time.
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    Json topProducts = Json::array();
    for (std::size_t i = 0; i < top.size() && i < 5; ++i) {
        topProducts.push_back(Json{{"name", top[i].first}, {"revenue", money(top[i].second)}});
    }
    Json branches = Json::array();
    for (const auto& [branchId, figures] : byBranch) {
        branches.push_back(Json{
            {"branch_id", branchId}, {"sales_total", money(figures.first)}, {"sale_count", figures.second}});
    }
    return Json{{"periods",
                 {{"today_sales", sumIn(sales, today)},
                  {"week_sales", sumIn(sales, week)},
                  {"month_sales", sumIn(sales, month)}}},
                {"sales_trend", trendOf(sales, fakePeriod(service, "last_7_days"))},
                {"top_products", topProducts},
                {"branch_performance", branches}};
}

// A fully refunded sale still counts as a sale, with a net of 0, and so lowers the average ticket.
// The total covers the whole period but the trend stops at 31 days, so over a longer period the
// points may add up to less than the total.
Json fakeSalesOverview(FakeService& service, const FakePeriod& period) {
    const std::vector<CountedSale> sales = countedSales(service);
    int count = 0;
    int invoices = 0;
    for (const CountedSale& sale : sales) {
        if (inside(sale.day, period)) {
            ++count;
            invoices += sale.documentType == "invoice" ? 1 : 0;
        }
    }
    const double total = sumIn(sales, period);
    return Json{{"sales_total", total},
                {"invoice_count", invoices},
                {"sale_count", count},
                {"average_ticket", count > 0 ? money(total / count) : 0.0},
                {"trend", trendOf(sales, period)}};
}

// Counts stock rows, not products: a product held in three branches adds three to the total. Rows
// that have run out are counted with the critical ones.
Json fakeInventoryOverview(FakeService& service) {
    int healthy = 0;
    int low = 0;
    int critical = 0;
    double value = 0;
    const Json& rows = fakeCatalog(service)["inventory_stocks"];
    for (const Json& row : rows) {
        const std::string status = fakeStockStatus(row);
        healthy += status == "healthy" ? 1 : 0;
        low += status == "low" ? 1 : 0;
        critical += status == "critical" || status == "out_of_stock" ? 1 : 0;
        value += fakeNumber(row, "on_hand_quantity") * fakeNumber(row, "average_cost");
    }
    return Json{{"total_records", rows.size()},
                {"healthy_count", healthy},
                {"low_stock_count", low},
                {"critical_stock_count", critical},
                {"inventory_value", money(value)}};
}

Json fakeCountDashboard(FakeService& service, const std::string& storeId, const std::string& branchId) {
    // An empty store or branch id sets no limit, so passing both empty covers everything.
    const auto inScope = [&](const Json& record) {
        return (storeId.empty() || fakeText(record, "store_id") == storeId) &&
               (branchId.empty() || fakeText(record, "branch_id") == branchId);
    };
    // A product counts once however many branches or variants hold it: out of stock when none of
    // it is on hand anywhere asked, low when one of its rows is low or has run out (so, as on the
    // inventory page, the products out of stock are among the low ones).
    std::map<std::string, std::pair<double, bool>> onHandAndLow;
    for (const Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (!row.is_object() || !inScope(row)) {
            continue;
        }
        auto& [onHand, low] = onHandAndLow[fakeText(row, "store_product_id")];
        // A row below zero counts as 0, so it cannot cancel stock elsewhere: rows of -3 and 5 give
        // 5 on hand, not 2.
        onHand += std::max(0.0, fakeNumber(row, "on_hand_quantity"));
        // One row that is not healthy marks the product low for good, whatever its other rows
        // hold.
        low = low || fakeStockStatus(row) != "healthy";
    }
    std::int64_t lowStock = 0;
    std::int64_t outOfStock = 0;
    for (const auto& [product, figures] : onHandAndLow) {
        outOfStock += figures.first <= 0 ? 1 : 0;
        lowStock += figures.second ? 1 : 0;
    }
    std::int64_t counted = 0;
    std::int64_t remaining = 0;
    std::int64_t discrepancies = 0;
    std::int64_t open = 0;
    std::int64_t approved = 0;
    std::int64_t scans = 0;
    double accuracySum = 0;
    std::int64_t finished = 0;
    Json recent = Json::array();
    const Json& sessions = fakeOperations(service)["count_sessions"];
    // Walks from the end of the list, so the five sessions kept in "recent_sessions" are those
    // stored last, latest first.
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
        const Json& session = *it;
        if (!session.is_object() || !inScope(session)) {
            continue;
        }
        const std::string status = fakeText(session, "status");
        const bool closed =
            status == "completed" || status == "approved" || status == "rejected" || status == "cancelled";
        // A status outside the four closed ones counts as open. Counted and remaining lines come
        // from open sessions only, so they show work in progress and fall when a session closes.
        if (!closed) {
            ++open;
            counted += static_cast<std::int64_t>(fakeNumber(session, "counted_lines"));
            remaining += static_cast<std::int64_t>(fakeNumber(session, "remaining_lines"));
        }
        if (status == "approved") {
            ++approved;
        }
        // Accuracy is averaged over completed and approved sessions; rejected and cancelled ones
        // have no say in it.
        if (status == "completed" || status == "approved") {
            ++finished;
            accuracySum += fakeNumber(session, "accuracy_percentage");
        }
        // Discrepancies and scans, unlike the line counts above, are added for sessions of every
        // status in scope.
        discrepancies += static_cast<std::int64_t>(fakeNumber(session, "discrepancy_lines"));
        for (const Json& line : session.value("lines", Json::array())) {
            scans += line.is_object() ? static_cast<std::int64_t>(fakeNumber(line, "scan_count")) : 0;
        }
        if (recent.size() < 5) {
            // The lines are erased from a copy, so the answer stays short and the stored session
            // keeps them.
            Json shown = session;
            shown.erase("lines");
            recent.push_back(std::move(shown));
        }
    }
    const double averageAccuracy = finished == 0 ? 0.0 : accuracySum / static_cast<double>(finished);
    return Json{{"total_products", onHandAndLow.size()},
                {"counted_items", counted},
                {"remaining_items", remaining},
                {"inventory_accuracy_percentage", averageAccuracy},
                {"total_discrepancies", discrepancies},
                {"low_stock_products", lowStock},
                {"out_of_stock_products", outOfStock},
                {"recent_sessions", std::move(recent)},
                {"performance_insights",
                 {{"open_sessions", open},
                  {"approved_sessions", approved},
                  {"average_accuracy_percentage", averageAccuracy},
                  {"scan_events_recorded", scans}}}};
}

// Figures for one product, over the rows of all its variants, in one branch or in every branch
// when branchId is empty.
Json fakeProductInsights(FakeService& service, const std::string& productId, const std::string& branchId) {
    const auto inScope = [&](const Json& record) {
        return branchId.empty() || fakeText(record, "branch_id") == branchId;
    };
    double onHand = 0;
    double available = 0;
    double value = 0;
    for (const Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (fakeText(row, "store_product_id") != productId || !inScope(row)) {
            continue;
        }
        onHand += fakeNumber(row, "on_hand_quantity");
        available += fakeNumber(row, "available_quantity");
        value += fakeNumber(row, "on_hand_quantity") * fakeNumber(row, "average_cost");
    }
    double incoming = 0;
    for (const Json& entry : fakeOperations(service)["purchase_entries"]) {
        const std::string status = fakeText(entry, "status");
        // An entry already received or cancelled brings no more stock, so only the others add to
        // the incoming figure.
        if (!entry.is_object() || !inScope(entry) || status == "received" || status == "cancelled") {
            continue;
        }
        for (const Json& line : entry.value("lines", Json::array())) {
            if (line.is_object() && fakeText(line, "store_product_id") == productId) {
                // "ordered_quantity" wins over "quantity" when the line has it. 10 ordered with 4
                // received leaves 6 to come, and a line received in excess counts as 0 so that it
                // does not reduce the others.
                const double ordered = line.contains("ordered_quantity")
                                           ? fakeNumber(line, "ordered_quantity")
                                           : fakeNumber(line, "quantity");
                incoming += std::max(0.0, ordered - fakeNumber(line, "received_quantity"));
            }
        }
    }
    constexpr int kDays = 30;
    const QDate today = fakeShopNow(service).date();
    double sold = 0;
    for (const CountedSale& sale : countedSales(service)) {
        // The window is 30 days with today included, so it opens 29 days back.
        if (sale.day < today.addDays(1 - kDays) || sale.day > today || !inScope(*sale.record)) {
            continue;
        }
        for (const Json& line : sale.record->value("line_items", Json::array())) {
            if (line.is_object() && fakeText(line, "store_product_id") == productId) {
                sold += fakeNumber(line, "quantity") - fakeNumber(line, "refunded_quantity");
            }
        }
    }
    // Units per day to two decimals: 45 sold gives 1.5, and 12 available then last 8 days. Sales
    // too few to reach 0.01 a day round to 0, and the days remaining go out as null instead of
    // dividing by zero.
    const double velocity = std::round(sold / kDays * 100) / 100;
    // Whole figures go out as whole numbers, as the service writes them.
    const auto figure = [](double value) {
        // The size limit keeps the cast within what a 64-bit integer can hold; larger or
        // fractional values stay floating point.
        return value == std::trunc(value) && std::fabs(value) < 1e15 ? Json(std::int64_t(value))
                                                                     : Json(value);
    };
    return Json{
        {"available_stock", figure(available)},
        {"reserved_stock", figure(std::max(0.0, onHand - available))},
        {"incoming_stock", figure(incoming)},
        {"inventory_value", figure(money(value))},
        {"units_sold", figure(sold)},
        {"sales_velocity", figure(velocity)},
        {"estimated_days_remaining", velocity > 0 ? figure(std::floor(available / velocity)) : Json()}};
}

Json fakeCustomerBalances(FakeService& service) {
    const QDate today = fakeShopNow(service).date();
    double prepaid = 0;
    double debt = 0;
    int overdue = 0;
    const Json& customers = fakeCatalog(service)["customers"];
    for (const Json& customer : customers) {
        prepaid += fakeNumber(customer, "prepaid_balance");
        debt += fakeNumber(customer, "debt_balance");
        // The first ten characters are the date, so a due date stored with a time is read too. A
        // customer without a readable date is never overdue, and neither is one whose debt falls
        // due today.
        const QDate due = QDate::fromString(
            QString::fromStdString(fakeText(customer, "debt_due_date")).left(10), Qt::ISODate);
        overdue += fakeNumber(customer, "debt_balance") > 0 && due.isValid() && due < today ? 1 : 0;
    }
    // The net is prepaid less debt, so it drops below zero when customers owe more than they have
    // paid ahead.
    return Json{{"customer_count", customers.size()},
                {"prepaid_total", money(prepaid)},
                {"debt_total", money(debt)},
                {"net_balance_total", money(prepaid - debt)},
                {"overdue_count", overdue}};
}

Json fakePurchasingOverview(FakeService& service, const FakePeriod& period) {
    const auto madeInside = [&](const Json& record) {
        const QString at = QString::fromStdString(fakeText(record, "created_at")).left(10);
        const QDate day = QDate::fromString(at, Qt::ISODate);
        // A record without a readable creation date counts in every period instead of vanishing
        // from the report.
        return !day.isValid() || inside(day, period);
    };
    Json& operations = fakeOperations(service);
    int orders = 0;
    for (const Json& order : operations["purchase_orders"]) {
        orders += madeInside(order) ? 1 : 0;
    }
    int entries = 0;
    double received = 0;
    for (const Json& entry : operations["purchase_entries"]) {
        if (!madeInside(entry)) {
            continue;
        }
        ++entries;
        const Json lines = entry.value("lines", Json::array());
        for (const Json& line : lines.is_array() ? lines : Json::array()) {
            // Values what arrived, not what was ordered: 4 received out of 10 at 2.50 adds 10. The
            // entry's creation date decides the period, whenever the goods came in.
            received += fakeNumber(line, "received_quantity") * fakeNumber(line, "unit_cost");
        }
    }
    return Json{
        {"purchase_orders", orders}, {"purchase_entries", entries}, {"received_total", money(received)}};
}

// Adds up payments as recorded on the sales that count, without taking refunds off, so the total
// can be higher than the net sales of the same period.
Json fakePaymentBreakdown(FakeService& service, const FakePeriod& period, const std::string& periodName) {
    std::map<std::string, std::pair<int, double>> byMethod;
    double total = 0;
    int transactions = 0;
    for (const CountedSale& sale : countedSales(service)) {
        if (!inside(sale.day, period)) {
            continue;
        }
        const Json payments = sale.record->value("payments", Json::array());
        for (const Json& payment : payments.is_array() ? payments : Json::array()) {
            const double amount = fakeNumber(payment, "amount");
            auto& method = byMethod[fakeText(payment, "method")];
            // Each payment is a transaction: a sale paid part in cash and part by card adds one to
            // both methods. Payments without a method are grouped under an empty name.
            method.first += 1;
            method.second += amount;
            total += amount;
            ++transactions;
        }
    }
    Json methods = Json::array();
    for (const auto& [method, figures] : byMethod) {
        // Shares are rounded one by one, so three equal methods show 33.33 each and add up to
        // 99.99. A total of 0 gives shares of 0 instead of a division by zero.
        methods.push_back(Json{{"method", method},
                               {"transaction_count", figures.first},
                               {"amount", money(figures.second)},
                               {"percentage", total > 0 ? money(figures.second * 100 / total) : 0.0}});
    }
    return Json{{"period", periodName},
                {"total_amount", money(total)},
                {"total_transactions", transactions},
                {"methods", methods}};
}

}  // namespace nelvo::test
