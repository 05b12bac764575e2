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
class DebtManagementController;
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
    DebtFilter filter() const;
    void setFilter(DebtFilter filter);
    DebtSort sort() const;
    void setSort(DebtSort sort);
    void setSearch(const QString& text);
    Content content() const { return content_; }
    bool mayManage() const;

    // The customers the customers tab lists, in order.
    std::vector<const PosCustomer*> visibleCustomers() const;
    const std::shared_ptr<const DebtCustomerList>& customers() const;
    const DebtPortfolio& portfolio() const;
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
    void customersChanged();
    void select();
    void render();
    void renderHeader();
    void renderTabs();
    void showMenu(int row, const QPoint& at);

    ProviderContainer* container_;
    DebtManagementController* controller_;
    std::optional<int> touched_;
    Content content_ = Content::loading;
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
};

}  // namespace nelvo
