#pragma once

#include "core/state/state.h"
#include "features/customers/domain/debt_customer_list.h"
#include "features/customers/domain/debt_portfolio.h"
#include "features/customers/presentation/controllers/debt_change_flow.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The debt page's state: the active store's customers as one list with its portfolio figures,
// built once per read of the table, and the search, filter and order that pick positions from it.
// The customers are read from the moment `start` is called, and again after `refresh`.
class DebtManagementController final : public QObject {
    Q_OBJECT
public:
    explicit DebtManagementController(ProviderContainer* container, QObject* parent = nullptr);

    void start();
    bool started() const { return started_; }
    void refresh();

    // The active store; none while no store is chosen.
    std::optional<std::string> storeId() const;
    std::optional<std::string> branchId() const;
    bool mayManage() const;

    const AsyncValue<std::vector<PosCustomer>>& value() const { return value_; }
    // The list of the active store; none while the first read (or the first read after a change of
    // store) runs, so another store's customers are never shown.
    const std::shared_ptr<const DebtCustomerList>& list() const { return list_; }
    const DebtPortfolio& portfolio() const { return portfolio_; }

    DebtFilter filter() const { return filter_; }
    void setFilter(DebtFilter filter) { filter_ = filter; }
    DebtSort sort() const { return sort_; }
    void setSort(DebtSort sort) { sort_ = sort; }
    void setSearch(QString text) { search_ = std::move(text); }
    // The positions in the list that the search, the filter and the order pick.
    std::vector<std::uint32_t> selection() const;

    // Writes the customer's whole debt off in the active store; refreshes the list once done.
    QCoro::Task<DebtChangeResult> writeOff(PosCustomer customer);

signals:
    // A new read of the customers arrived (or failed, or began).
    void customersChanged();

private:
    void setCustomers(const AsyncValue<std::vector<PosCustomer>>& value);

    ProviderContainer* container_;
    bool started_ = false;
    AsyncValue<std::vector<PosCustomer>> value_ = AsyncValue<std::vector<PosCustomer>>::loading();
    std::optional<std::string> listedStore_;
    std::shared_ptr<const DebtCustomerList> list_;
    DebtPortfolio portfolio_;
    DebtFilter filter_ = DebtFilter::inDebt;
    DebtSort sort_ = DebtSort::debtDesc;
    QString search_;
    ProviderSubscription customersWatch_;
};

}  // namespace nelvo
