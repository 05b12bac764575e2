#pragma once

#include "core/search/recent_searches.h"
#include "core/state/state.h"
#include "features/customers/domain/customer_page_index.h"
#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace nelvo {

class CustomerListModel;
class CustomerListView;
class CustomersPageController;
class CustomersSkeleton;
class NelvoButton;
class NelvoInputFrame;
class PageSearchShortcut;
class Router;
class SearchFocusIndicator;
class SearchSuggestionsPopup;
class ShortcutScope;

// The active store's customers from the device's directory, with their balance totals, a search
// with suggestions and recent searches, a details sheet per customer and, for users who may
// create customers, the editor. One index of the directory is built per directory value; a
// keystroke only scans it.
class CustomersPage final : public QWidget {
    Q_OBJECT
public:
    enum class Content { skeleton, error, list };

    CustomersPage(ProviderContainer* container, Router* router, QWidget* parent = nullptr);
    ~CustomersPage() override;

    // One refresh from the service at a time; a failure leaves the local list as it was.
    QCoro::Task<void> refresh();
    bool isRefreshing() const { return refreshing_; }
    void applySearchQuery(const QString& text, bool saveRecent = false);
    void chooseSuggestion(const QString& text);
    void clearSearch();
    void focusSearchField();
    void openEditor();
    // The details of the shown row's customer.
    void openDetails(int row);

    QStringList suggestionOptions() const;
    const QStringList& recentSearches() const { return recent_.entries(); }
    Content content() const { return content_; }
    bool noStore() const;
    CustomerListModel* model() const { return model_; }
    CustomerListView* list() const { return list_; }
    const CustomerPageMetrics& metrics() const { return metrics_; }
    QStringList metricTexts() const;
    NelvoInputFrame* searchField() const { return search_; }
    NelvoButton* newButton() const { return newButton_; }
    NelvoButton* refreshButton() const { return refreshButton_; }
    NelvoButton* debtButton() const { return debtButton_; }
    bool headerLabelled() const { return labelled_; }

signals:
    // The details sheet of a customer is shown (tests wait for the read it needs).
    void detailsShown(QWidget* sheet);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildSearchCard(QWidget* parent);
    void becomeReady();
    void render();
    void renderHeader();
    void renderContent();
    void select();
    void syncSearchField();
    bool canCreate() const;
    void openCustomerEditor(std::optional<PosCustomer> customer);
    QCoro::Task<void> showDetails(std::string customerId);

    ProviderContainer* container_;
    Router* router_;
    CustomersPageController* controller_;
    bool ready_ = false;
    bool refreshing_ = false;
    bool skeleton_ = false;
    bool labelled_ = true;
    Content content_ = Content::skeleton;
    RecentSearches recent_;
    CustomerPageMetrics metrics_;
    // What the last selection matched, and for which query and index: the suggestions of the same
    // text take them instead of scanning again.
    QString selectedQuery_;
    std::shared_ptr<const CustomerPageIndex> selectedIndex_;
    std::vector<std::uint32_t> selected_;

    QStackedWidget* gate_ = nullptr;
    QLabel* noStoreText_ = nullptr;
    NelvoButton* debtButton_ = nullptr;
    NelvoButton* refreshButton_ = nullptr;
    NelvoButton* newButton_ = nullptr;
    NelvoInputFrame* search_ = nullptr;
    QToolButton* clearSearch_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QStackedWidget* body_ = nullptr;
    CustomersSkeleton* skeletonView_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* listPane_ = nullptr;
    std::vector<QLabel*> metricValues_;
    QStackedWidget* listStack_ = nullptr;
    QLabel* emptyText_ = nullptr;
    CustomerListView* list_ = nullptr;
    CustomerListModel* model_ = nullptr;
    SearchSuggestionsPopup* suggestions_ = nullptr;
    PageSearchShortcut* searchShortcut_ = nullptr;
    ShortcutScope* scope_ = nullptr;
    bool scopeWithNew_ = false;
    std::vector<ProviderSubscription> watching_;
};

}  // namespace nelvo
