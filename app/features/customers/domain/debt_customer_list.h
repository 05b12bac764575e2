#pragma once

#include "core/time/date_time.h"
#include "features/customers/domain/pos_customer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

enum class DebtFilter { all, inDebt, overdue };
enum class DebtSort { debtDesc, debtAsc, nameAz, dueDateSoon };

struct DebtFilterCounts {
    std::size_t all = 0;
    std::size_t inDebt = 0;
    std::size_t overdue = 0;
    bool operator==(const DebtFilterCounts&) const = default;
};

// The store's customers as the debt page lists them, with each one's lower-cased search text
// (name, code, phone, e-mail) and overdue state worked out once per list, so a keystroke, a
// filter or a sort only scans and orders positions.
class DebtCustomerList {
public:
    DebtCustomerList() = default;
    DebtCustomerList(std::vector<PosCustomer> customers, DateTime now);

    std::size_t size() const { return customers_.size(); }
    const PosCustomer& at(std::uint32_t position) const { return customers_.at(position); }
    const std::vector<PosCustomer>& customers() const { return customers_; }
    const DateTime& now() const { return now_; }
    bool overdue(std::uint32_t position) const { return overdue_.at(position) != 0; }
    // Over every customer, whatever the search.
    const DebtFilterCounts& counts() const { return counts_; }

    // Positions kept by the trimmed, lower-cased `search` and `filter`, in `sort` order; ties stay
    // in no defined order.
    std::vector<std::uint32_t> select(const QString& search, DebtFilter filter, DebtSort sort) const;

private:
    std::vector<PosCustomer> customers_;
    DateTime now_;
    std::vector<std::string> texts_;
    std::vector<char> overdue_;
    DebtFilterCounts counts_;
};

}  // namespace nelvo
