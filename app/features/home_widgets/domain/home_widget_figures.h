#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/home_widgets/domain/home_widget_sale_summary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// What the home-widget cards are made of, read from the local tables in one pass on the database
// thread. Amounts are minor units unless a name says otherwise.
struct HomeWidgetStockRow {
    std::string productName{};
    std::string sku{};
    std::string barcode{};
    std::string status = "healthy";
    double availableQuantity = 0;
    double reorderLevel = 0;
    double minimumLevel = 0;
    // While the rows are ranked from an index alone, where to read the chosen ones' names; 0 after.
    std::int64_t storedRow = 0;
    bool operator==(const HomeWidgetStockRow&) const = default;
};

struct HomeWidgetRegisterRow {
    std::string status = "unknown";
    // Major units, as the snapshot keeps them.
    double cashInDrawer = 0;
    double cashTotal = 0;
    double cardTotal = 0;
    double mobileMoneyTotal = 0;
    std::optional<DateTime> lastShiftClosedAt{};
};

struct HomeWidgetExpenseRow {
    double totalExpenses = 0;  // major units
    std::optional<std::string> topCategory{};
    std::optional<double> remainingCashEstimate{};  // major units
};

struct HomeWidgetDebtor {
    std::string name{};
    std::optional<std::string> phone{};
    double debtBalance = 0;  // major units
};

struct HomeWidgetProductAggregate {
    std::string productId{};
    std::string name{};
    std::optional<std::string> image{};
    double quantity = 0;
    std::int64_t revenueMinor = 0;
};

struct HomeWidgetPaymentTotals {
    std::int64_t cash = 0;
    std::int64_t card = 0;
    std::int64_t mobileMoney = 0;
    std::int64_t change = 0;
    bool operator==(const HomeWidgetPaymentTotals&) const = default;
};

struct HomeWidgetFigures {
    std::int64_t todayTotal = 0;
    std::int64_t yesterdayTotal = 0;
    std::int64_t todayCount = 0;
    std::array<std::int64_t, 12> buckets{};
    HomeWidgetPaymentTotals payments{};
    std::vector<HomeWidgetProductAggregate> products{};
    std::unordered_map<std::string, std::size_t> productAt{};
    std::int64_t costMinor = 0;

    std::int64_t stockRowCount = 0;
    std::int64_t lowStockCount = 0;
    // The three most severe low rows.
    std::vector<HomeWidgetStockRow> lowStock{};

    std::int64_t debtorCount = 0;
    std::int64_t debtTotal = 0;
    std::optional<HomeWidgetDebtor> topDebtor{};

    std::optional<HomeWidgetRegisterRow> latestRegister{};
    std::optional<HomeWidgetExpenseRow> todayExpense{};

    std::int64_t pendingWork = 0;
    std::int64_t pendingSales = 0;
    std::int64_t failedWork = 0;
    std::optional<DateTime> lastSuccessfulSync{};

    // Adds one of today's sales: its total, its two-hour bucket (by the local hour it was sold,
    // `now` for a sale without a time), its payments, lines and their cost.
    void addTodaySale(const HomeWidgetSaleSummary& sale, const DateTime& now);
    // The same with its bucket already known.
    void addTodaySale(const HomeWidgetSaleSummary& sale, int bucket);
    // The two-hour bucket of a time of sale: its local hour halved.
    static int bucketOf(const DateTime& soldAt);
    // Adds a stock row to the count and, when it is low, to the low rows.
    void addStockRow(HomeWidgetStockRow row);
    void addDebtor(HomeWidgetDebtor debtor);
    // The aggregate with the highest revenue, or none without sales lines.
    const HomeWidgetProductAggregate* topProduct() const;
};

// Minor units of a major amount, halves away from zero.
std::int64_t homeWidgetMinor(double major);
// A product's image in its media object: the first non-blank of thumbnail_url, thumbnail, url,
// image, featured_image_url, else of images[0] (its thumbnail_url, url, path, or the entry itself).
std::optional<std::string> homeWidgetImageFromMedia(const Json& media);
bool homeWidgetIsLowStock(const HomeWidgetStockRow& row);
// 4 out of stock, 3 critical, 2 low, 1 at or under the minimum level, else 0.
int homeWidgetStockSeverity(const HomeWidgetStockRow& row);
// Over every payment of the sales by lower-cased method: "cash", else any "card", else any
// "mobile" or "money"; other methods are not counted. Change is tendered minus applied cash.
void addHomeWidgetPayments(HomeWidgetPaymentTotals& totals, const std::vector<CartPayment>& payments);

}  // namespace nelvo
