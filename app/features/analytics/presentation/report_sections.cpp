/*
 * Flattens an analytics snapshot into titled tables of text, ready to be drawn without further
 * formatting. Each part of the snapshot becomes one section with a fixed accent colour and icon,
 * and the order of the pushes is the order on the page. Values pass through one of two formatters,
 * for amounts or for counts, and some rows also carry a warning colour.
 */
#include "features/analytics/presentation/report_sections.h"

#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kRed = 0xFFEF4444;

QString count(std::int64_t value) {
    return QString::number(value);
}

// An empty result leaves the row in the primary text colour, so a warning shows only while its
// condition holds.
std::optional<QRgb> when(bool condition, QRgb colour) {
    return condition ? std::optional<QRgb>(colour) : std::nullopt;
}

}  // namespace

std::vector<ReportSection> reportSections(const AnalyticsSnapshot& snapshot, const FormatContext& format,
                                          const AppLocalizations& t) {
    // Holds the caller's format by reference, which is enough because the lambda does not outlive
    // this call.
    auto amount = [&format](double value) { return analyticsAmount(format, value); };
    std::vector<ReportSection> sections;
    const SalesOverview& sales = snapshot.sales;
    sections.push_back({t.reportsSalesSummary(),
                        0xFF2F5BFF,
                        NelvoIconName::receipt,
                        {{t.reportsTotalSales(), amount(sales.salesTotal)},
                         {t.reportsInvoicesIssued(), count(sales.invoiceCount)},
                         {t.reportsTransactions(), count(sales.saleCount)},
                         {t.reportsAvgTicket(), amount(sales.averageTicket)}}});
    // Without points the section would be a title over an empty table, so it is left out and
    // inventory follows the summary directly.
    if (!sales.trend.empty()) {
        ReportSection trend{t.reportsSalesTrend(), 0xFF6B4EFF, NelvoIconName::trendingUp, {}};
        for (const TrendPoint& point : sales.trend) {
            trend.rows.push_back({QString::fromStdString(point.label), amount(point.value)});
        }
        sections.push_back(std::move(trend));
    }
    const InventoryOverview& stock = snapshot.inventory;
    // Warnings start at the first item: a low stock count of 0 stays plain and 1 turns amber,
    // while critical stock turns red.
    sections.push_back(
        {t.reportsInventoryOverview(),
         0xFFA24BFF,
         NelvoIconName::box,
         {{t.reportsTrackedSkus(), count(stock.totalRecords)},
          {t.reportsHealthyStock(), count(stock.healthyCount)},
          {t.reportsLowStockItems(), count(stock.lowStockCount), when(stock.lowStockCount >= 1, kAmber)},
          {t.reportsCriticalStock(), count(stock.criticalStockCount),
           when(stock.criticalStockCount >= 1, kRed)},
          {t.reportsInventoryValue(), amount(stock.inventoryValue)}}});
    const CustomerOverview& customers = snapshot.customers;
    // A debt of exactly 0 stays plain and anything above it is red. The net balance carries no
    // warning colour, even when negative.
    sections.push_back(
        {t.reportsCustomerBalances(),
         0xFF059669,
         NelvoIconName::people,
         {{t.reportsTotalCustomers(), count(customers.customerCount)},
          {t.reportsTotalPrepaid(), amount(customers.prepaidTotal)},
          {t.reportsCustomerDebt(), amount(customers.debtTotal), when(customers.debtTotal > 0, kRed)},
          {t.reportsNetBalance(), amount(customers.netBalanceTotal)},
          {t.reportsOverdue(), count(customers.overdueCount), when(customers.overdueCount >= 1, kAmber)}}});
    const PurchasingOverview& purchasing = snapshot.purchasing;
    sections.push_back({t.reportsPurchasing(),
                        0xFFF59E0B,
                        NelvoIconName::cart,
                        {{t.reportsPurchaseOrders(), count(purchasing.purchaseOrders)},
                         {t.reportsPurchaseEntries(), count(purchasing.purchaseEntries)},
                         {t.reportsReceivedValue(), amount(purchasing.receivedTotal)}}});
    return sections;
}

}  // namespace nelvo
