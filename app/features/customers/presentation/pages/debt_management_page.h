#pragma once

#include "core/state/state.h"
#include "features/customers/domain/debt_customer_list.h"
#include "features/customers/domain/debt_portfolio.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace nelvo {

class DebtAnalyticsTab;
class DebtCustomerListModel;
class DebtCustomerListView;
class DebtOverviewTab;
class NelvoButton;

// Customers' debts of the active store from the device's customer table, in three tabs: the
// portfolio overview, the searchable and filterable customer cards with the payment, write-off
// and edit actions, and the analytics with this run's payments. The list and its figures are
// built once per read of the table; a keystroke, a filter or a sort only orders positions.
class DebtManagementPage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { overviewTab = 0, customersTab = 1, analyticsTab = 2 };
    enum class Content { loading, error, tabs };
    // Asks before a write-off; true to go on.
    using ConfirmWriteOff = std::function<QCoro::Task<bool>(QWidget* parent, QString customerName)>;
    // Shows the payment sheet; true after a recorded payment.
    using OpenPaymentSheet =
        std::function<QCoro::Task<bool>(QWidget* parent, ProviderContainer& container, PosCustomer customer)>;

    DebtManagementPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~DebtManagementPage() override;

    void refresh();
    int tab() const;
    void setTab(int tab);
    DebtFilter filter() const { return filter_; }
    void setFilter(DebtFilter filter);
    DebtSort sort() const { return sort_; }
    void setSort(DebtSort sort);
    void setSearch(const QString& text);
    Content content() const { return content_; }
    bool mayManage() const;

    // The customers the customers tab lists, in order.
    std::vector<const PosCustomer*> visibleCustomers() const;
    const std::shared_ptr<const DebtCustomerList>& customers() const { return list_; }
    const DebtPortfolio& portfolio() const { return portfolio_; }
    std::optional<int> touchedSection() const { return touched_; }
    void setTouchedSection(std::optional<int> section);

    QCoro::Task<void> openPaymentSheet(PosCustomer customer);
    QCoro::Task<void> writeOff(PosCustomer customer);
    void openEditor(PosCustomer customer);
    void setConfirmWriteOff(ConfirmWriteOff confirm) { confirmWriteOff_ = std::move(confirm); }
    void setOpenPaymentSheet(OpenPaymentSheet open) { openPaymentSheet_ = std::move(open); }

    QTabBar* tabBar() const { return tabs_; }
    QLineEdit* searchField() const { return search_; }
    const std::array<QPushButton*, 3>& filterChips() const { return chips_; }
    QComboBox* sortPicker() const { return sortPicker_; }
    DebtCustomerListView* list() const { return listView_; }
    DebtCustomerListModel* model() const { return model_; }
    DebtOverviewTab* overview() const { return overview_; }
    DebtAnalyticsTab* analytics() const { return analytics_; }
    NelvoButton* refreshButton() const { return refreshButton_; }
    QLabel* emptyState() const { return empty_; }

signals:
    // A write-off finished (done or not); tests wait for it.
    void writeOffFinished(bool done);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildCustomersTab(QWidget* parent);
    void becomeReady();
    void setCustomers(const AsyncValue<std::vector<PosCustomer>>& value);
    void select();
    void render();
    void renderHeader();
    void renderTabs();
    void showMenu(int row, const QPoint& at);
    std::optional<std::string> storeId() const;

    ProviderContainer* container_;
    bool ready_ = false;
    DebtFilter filter_ = DebtFilter::inDebt;
    DebtSort sort_ = DebtSort::debtDesc;
    std::optional<int> touched_;
    Content content_ = Content::loading;
    AsyncValue<std::vector<PosCustomer>> value_ = AsyncValue<std::vector<PosCustomer>>::loading();
    std::optional<std::string> listedStore_;
    std::shared_ptr<const DebtCustomerList> list_;
    DebtPortfolio portfolio_;
    ConfirmWriteOff confirmWriteOff_;
    OpenPaymentSheet openPaymentSheet_;

    QStackedWidget* gate_ = nullptr;
    QLabel* noStoreText_ = nullptr;
    NelvoButton* refreshButton_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* errorText_ = nullptr;
    QStackedWidget* tabPages_ = nullptr;
    DebtOverviewTab* overview_ = nullptr;
    DebtAnalyticsTab* analytics_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* clearSearch_ = nullptr;
    std::array<QPushButton*, 3> chips_{};
    QComboBox* sortPicker_ = nullptr;
    QStackedWidget* listStack_ = nullptr;
    DebtCustomerListView* listView_ = nullptr;
    DebtCustomerListModel* model_ = nullptr;
    QLabel* empty_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    ProviderSubscription customersWatch_;
};

}  // namespace nelvo
