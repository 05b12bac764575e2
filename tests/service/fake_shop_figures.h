#pragma once

#include "fake_service.h"

#include <QDate>

#include <optional>
#include <string>

// The analytics answers worked out from the shop's stored records (tests/service/README.md says
// how each figure is computed). Days are UTC days of the shop's clock (fakeShopNow).

namespace nelvo::test {

// The days a period names ("today", "this_week", "this_month", "this_year", "last_7_days",
// "last_30_days", "last_90_days", "custom" with its dates): first and last day, both inside.
struct FakePeriod {
    QDate first;
    QDate last;
};
FakePeriod fakePeriod(FakeService& service, const std::string& period, std::optional<QDate> start = {},
                      std::optional<QDate> end = {});

Json fakeDashboardSummary(FakeService& service);
Json fakeSalesOverview(FakeService& service, const FakePeriod& period);
Json fakeInventoryOverview(FakeService& service);
// The counting dashboard of a store (one branch when `branchId` is not empty): the stock rows'
// tracked, low and out-of-stock products, and the count sessions' progress, newest first.
Json fakeCountDashboard(FakeService& service, const std::string& storeId, const std::string& branchId);
// A product's stock figures in a branch (every branch when empty): what its rows hold and reserve,
// what open purchase entries still bring, and how fast the last 30 days sold it.
Json fakeProductInsights(FakeService& service, const std::string& productId, const std::string& branchId);
Json fakeCustomerBalances(FakeService& service);
Json fakePurchasingOverview(FakeService& service, const FakePeriod& period);
Json fakePaymentBreakdown(FakeService& service, const FakePeriod& period, const std::string& periodName);

}  // namespace nelvo::test
