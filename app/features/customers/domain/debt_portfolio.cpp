/*
 * Reduces a customer list to the debt page's figures in one loop, then ranks two side lists
 * gathered during it. The debt_rules functions decide each customer's aging bucket, overdue state,
 * risk level and utilisation ratio; the loop only counts and sums. Ranked rows hold the customer's
 * index in the input list, not a copy, so they can be read only beside that same list in the same
 * order. Shares come last because shareOf divides by the finished totalDebtMinor.
 */
#include "features/customers/domain/debt_portfolio.h"

#include <algorithm>

namespace nelvo {

DebtPortfolio DebtPortfolio::of(const std::vector<PosCustomer>& customers, const DateTime& now) {
    DebtPortfolio p;
    std::vector<DebtRankedCustomer> debtors;
    for (std::uint32_t i = 0; i < customers.size(); ++i) {
        const PosCustomer& c = customers[i];
        p.totalPrepaidMinor += c.prepaidBalanceMinor;
        const auto bucket = std::size_t(debtAgingBucket(c, now));
        p.agingCounts[bucket] += 1;
        p.agingDebtMinor[bucket] += c.debtBalanceMinor;
        if (c.debtBalanceMinor <= 0) {
            p.clearCount += 1;
            continue;
        }
        p.inDebtCount += 1;
        p.totalDebtMinor += c.debtBalanceMinor;
        if (isDebtOverdue(c, now)) {
            p.overdueCount += 1;
            p.overdueDebtMinor += c.debtBalanceMinor;
        } else {
            p.inDebtNotOverdueCount += 1;
        }
        // The dereference holds because debtRiskLevel is empty only for a debt of 0 or less, and
        // those customers have already left through the `continue` above.
        p.riskCounts[std::size_t(*debtRiskLevel(c))] += 1;
        debtors.push_back({i, c.debtBalanceMinor});
        if (const auto ratio = debtUtilizationRatio(c)) {
            p.utilization.push_back({i, *ratio});
        }
    }
    p.netMinor = p.totalPrepaidMinor - p.totalDebtMinor;

    const auto byDebt = [](const DebtRankedCustomer& a, const DebtRankedCustomer& b) {
        return a.debtMinor > b.debtMinor;
    };
    const std::size_t top = std::min<std::size_t>(6, debtors.size());
    // Orders just the first `top` entries, which is all the resize keeps. Customers with equal
    // debts come out in no promised order.
    std::partial_sort(debtors.begin(), debtors.begin() + std::ptrdiff_t(top), debtors.end(), byDebt);
    debtors.resize(top);
    p.topDebtors = std::move(debtors);
    std::int64_t topThree = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, p.topDebtors.size()); ++i) {
        topThree += p.topDebtors[i].debtMinor;
    }
    // Debts of 500, 300, 100 and 100 give 900 / 1000 = 0.9, which debtConcentrationTone rates as
    // danger.
    p.topThreeShare = p.shareOf(topThree);

    const std::size_t rows = std::min<std::size_t>(8, p.utilization.size());
    std::partial_sort(
        p.utilization.begin(), p.utilization.begin() + std::ptrdiff_t(rows), p.utilization.end(),
        [](const DebtUtilizationRow& a, const DebtUtilizationRow& b) { return a.ratio > b.ratio; });
    p.utilization.resize(rows);
    return p;
}

// Both bounds are exclusive: a share of exactly 0.8 is still a warning and exactly 0.5 still a
// success.
DebtTone debtConcentrationTone(double share) {
    if (share > 0.8) {
        return DebtTone::danger;
    }
    return share > 0.5 ? DebtTone::warning : DebtTone::success;
}

}  // namespace nelvo
