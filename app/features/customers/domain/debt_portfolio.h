#pragma once

#include "features/customers/domain/debt_rules.h"
#include "features/customers/domain/pos_customer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nelvo {

struct DebtRankedCustomer {
    std::uint32_t position = 0;
    std::int64_t debtMinor = 0;
    bool operator==(const DebtRankedCustomer&) const = default;
};

struct DebtUtilizationRow {
    std::uint32_t position = 0;
    // 0..1.5.
    double ratio = 0.0;
    bool operator==(const DebtUtilizationRow&) const = default;
};

// Every figure of the debt page's overview and analytics tabs over one list of customers (all
// of the store's, inactive ones included), computed in one pass plus the rankings.
struct DebtPortfolio {
    std::int64_t totalDebtMinor = 0;
    std::size_t inDebtCount = 0;
    std::int64_t overdueDebtMinor = 0;
    std::size_t overdueCount = 0;
    std::int64_t totalPrepaidMinor = 0;
    // Prepaid minus debt.
    std::int64_t netMinor = 0;
    std::size_t clearCount = 0;
    // In debt and not overdue.
    std::size_t inDebtNotOverdueCount = 0;

    // By bucket: every customer counted (one without debt in `current`), debts summed.
    std::array<std::size_t, kDebtAgingBucketCount> agingCounts{};
    std::array<std::int64_t, kDebtAgingBucketCount> agingDebtMinor{};
    // Customers in debt by risk level.
    std::array<std::size_t, kDebtRiskLevelCount> riskCounts{};

    // Customers in debt by debt, largest first, at most 6.
    std::vector<DebtRankedCustomer> topDebtors;
    // Customers in debt with a limit, by utilisation ratio, highest first, at most 8.
    std::vector<DebtUtilizationRow> utilization;
    // The three largest debts' share of the total debt (0 below one minor unit of debt).
    double topThreeShare = 0.0;

    // The share of the total debt a debt is, for the top debtors' bars.
    double shareOf(std::int64_t debtMinor) const {
        return totalDebtMinor < 1 ? 0.0 : double(debtMinor) / double(totalDebtMinor);
    }

    static DebtPortfolio of(const std::vector<PosCustomer>& customers, const DateTime& now);
};

DebtTone debtConcentrationTone(double share);

}  // namespace nelvo
