/*
 * Prepares the debt page's customers once and then answers each search, filter and sort with
 * positions into that list. The constructor fills texts_ and overdue_ in step with customers_ and
 * tallies the counts per filter. select() first drops what the filter or the query excludes, then
 * sorts the remaining positions, leaving the customers themselves in place.
 */
#include "features/customers/domain/debt_customer_list.h"

#include "features/customers/domain/debt_rules.h"

#include <algorithm>

namespace nelvo {
namespace {

std::string lowered(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

DebtCustomerList::DebtCustomerList(std::vector<PosCustomer> customers, DateTime now)
    : customers_(std::move(customers)), now_(now) {
    texts_.reserve(customers_.size());
    overdue_.reserve(customers_.size());
    counts_.all = customers_.size();
    for (const PosCustomer& c : customers_) {
        // Each field lower-cased alone and kept apart by a line break: a query never spans two.
        texts_.push_back(lowered(c.name) + '\n' + lowered(c.customerCode) + '\n' +
                         lowered(c.phone.value_or("")) + '\n' + lowered(c.email.value_or("")));
        // Overdue is judged against the `now` passed in, so it does not change as time passes; a
        // new list is needed for a later moment.
        const bool late = isDebtOverdue(c, now_);
        overdue_.push_back(late ? 1 : 0);
        counts_.inDebt += c.debtBalanceMinor > 0 ? 1 : 0;
        counts_.overdue += late ? 1 : 0;
    }
}

std::vector<std::uint32_t> DebtCustomerList::select(const QString& search, DebtFilter filter,
                                                    DebtSort sort) const {
    const std::string query = search.trimmed().toLower().toStdString();
    std::vector<std::uint32_t> kept;
    kept.reserve(customers_.size());
    for (std::uint32_t i = 0; i < customers_.size(); ++i) {
        // The exact opposite of the test behind counts_.inDebt, so a blank search with this filter
        // keeps as many customers as that count says. A balance of 0 is not a debt.
        if (filter == DebtFilter::inDebt && customers_[i].debtBalanceMinor <= 0) {
            continue;
        }
        if (filter == DebtFilter::overdue && !overdue_[i]) {
            continue;
        }
        if (!query.empty() && texts_[i].find(query) == std::string::npos) {
            continue;
        }
        kept.push_back(i);
    }
    const auto& c = customers_;
    switch (sort) {
        case DebtSort::debtDesc:
            std::sort(kept.begin(), kept.end(),
                      [&c](auto a, auto b) { return c[a].debtBalanceMinor > c[b].debtBalanceMinor; });
            break;
        case DebtSort::debtAsc:
            std::sort(kept.begin(), kept.end(),
                      [&c](auto a, auto b) { return c[a].debtBalanceMinor < c[b].debtBalanceMinor; });
            break;
        case DebtSort::nameAz:
            // Plain byte order: upper case before lower case, no locale rules.
            std::sort(kept.begin(), kept.end(), [&c](auto a, auto b) { return c[a].name < c[b].name; });
            break;
        case DebtSort::dueDateSoon:
            std::sort(kept.begin(), kept.end(), [&c](auto a, auto b) {
                const auto& da = c[a].debtDueDate;
                const auto& db = c[b].debtDueDate;
                // Customers without a due date go last: a dated one comes before an undated one,
                // and two undated ones compare as equal. Returning false for that pair keeps the
                // ordering strict, which std::sort requires.
                if (!da || !db) {
                    return da.has_value() && !db.has_value();
                }
                return da->isBefore(*db);
            });
            break;
    }
    return kept;
}

}  // namespace nelvo
