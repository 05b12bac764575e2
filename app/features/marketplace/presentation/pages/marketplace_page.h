#pragma once

#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/pages/marketplace_list_state.h"
#include "features/marketplace/presentation/pages/marketplace_overview_tabs.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace nelvo {

class MarketplaceFeedTab;
class MarketplaceTradeTab;
class NelvoButton;

// The marketplace: a header with Refresh and Profile, the shop's figures and eight tabs. The
// page reads no marketplace provider before its first frame; then it shows the snapshot and pulls
// the marketplace from the service. A user without marketplace access sees one sentence.
class MarketplacePage final : public QWidget {
    Q_OBJECT
public:
    enum Tab { home, listings, requests, offers, merchants, messages, orders, activity, tabCount };

    explicit MarketplacePage(ProviderContainer* container, QWidget* parent = nullptr);
    ~MarketplacePage() override;

    // The refresh of the header's button and of the top bar: a failure is shown as a notification.
    QCoro::Task<void> refresh();
    QCoro::Task<void> showListingEditor(std::optional<MarketplaceListingRecord> listing = std::nullopt);
    QCoro::Task<void> showRequestEditor(std::optional<MarketplaceRequestRecord> request = std::nullopt);
    QCoro::Task<void> openDraft(MarketplaceDraftRecord draft);
    QCoro::Task<void> deleteDraft(MarketplaceDraftRecord draft);

    // What the detail sheets, the conversation and the profile editor open; they are set by the
    // views that show them, and do nothing until then.
    std::function<QCoro::Task<void>(MarketplaceListingRecord)> openListing;
    std::function<QCoro::Task<void>(MarketplaceRequestRecord)> openRequest;
    std::function<QCoro::Task<void>(MarketplaceThreadRecord)> openThread;
    std::function<QCoro::Task<void>(std::optional<MarketplaceMerchantProfileRecord>)> showProfileEditor;
    std::function<QCoro::Task<void>(MarketplaceOfferRecord)> openOffer;
    std::function<QCoro::Task<void>(MarketplaceOfferRecord)> respondToOffer;
    std::function<QCoro::Task<void>(MarketplaceMerchantProfileRecord)> showMerchantProfile;
    std::function<QCoro::Task<void>()> showNewConversationComposer;
    std::function<QCoro::Task<void>(MarketplaceOrderRecord)> openOrder;

    bool providersEnabled() const { return providersEnabled_; }
    // Refreshes started by the page that have not ended yet.
    int refreshesRunning() const { return refreshing_; }
    bool gated() const;
    QLabel* gateText() const { return gateText_; }
    NelvoButton* refreshButton() const { return refresh_; }
    NelvoButton* profileButton() const { return profile_; }
    bool headerLabelled() const { return labelled_; }
    QTabBar* tabBar() const { return tabs_; }
    int currentTab() const;
    void setCurrentTab(int tab);
    QLabel* unreadBadge() const { return unreadBadge_; }
    QWidget* metrics() const { return metrics_; }
    MarketplaceHomeTab* homeTab() const { return home_; }
    MarketplaceFeedTab* listingsTab() const { return listingsTab_; }
    MarketplaceFeedTab* requestsTab() const { return requestsTab_; }
    MarketplaceActivityTab* activityTab() const { return activity_; }
    MarketplaceTradeTab* offersTab() const { return offersTab_; }
    MarketplaceTradeTab* merchantsTab() const { return merchantsTab_; }
    MarketplaceTradeTab* messagesTab() const { return messagesTab_; }
    MarketplaceTradeTab* ordersTab() const { return ordersTab_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectTradeTabs();
    // The listing or request editor, then the save of what it collected.
    template <class Form, class Record>
    QCoro::Task<void> editItem(std::optional<Record> editing);
    void firstLoad();
    void watchSession();
    void watchFilters();
    void watchLists();
    void releaseLists();
    void render();
    bool listsRefiltering() const;
    void showUnreadBadge(const std::optional<QString>& badge);
    void renderHeader();
    void buildMetrics();
    void renderMetrics();
    void renderTab(int tab);
    void scheduleRender();
    void showSnack(const QString& message, bool error = false, bool success = false);
    void start(QCoro::Task<void> task, const char* what);
    std::optional<AppSession> session() const;
    MarketplaceHomeInputs homeInputs();
    MarketplaceActivityInputs activityInputs();

    ProviderContainer* container_;
    bool firstLoadStarted_ = false;
    bool providersEnabled_ = false;
    bool labelled_ = true;
    bool renderQueued_ = false;
    int refreshing_ = 0;

    MarketplaceProfileState profileState_;
    MarketplaceRowsState<MarketplaceListingRecord> listingsState_;
    MarketplaceRowsState<MarketplaceListingRecord> myListingsState_;
    MarketplaceRowsState<MarketplaceRequestRecord> requestsState_;
    MarketplaceRowsState<MarketplaceRequestRecord> myRequestsState_;
    MarketplaceRowsState<MarketplaceOfferRecord> offersState_;
    MarketplaceRowsState<MarketplaceMerchantProfileRecord> merchantsState_;
    MarketplaceRowsState<MarketplaceThreadRecord> threadsState_;
    MarketplaceRowsState<MarketplaceOrderRecord> ordersState_;
    MarketplaceRowsState<MarketplaceDraftRecord> draftsState_;
    std::int64_t unread_ = 0;

    QStackedWidget* gate_ = nullptr;
    QLabel* gateText_ = nullptr;
    NelvoButton* refresh_ = nullptr;
    NelvoButton* profile_ = nullptr;
    QWidget* metrics_ = nullptr;
    QVBoxLayout* metricsColumn_ = nullptr;
    QProgressBar* metricsLoading_ = nullptr;
    QLabel* metricsError_ = nullptr;
    QWidget* metricsTiles_ = nullptr;
    // Profile, my listings, my requests, offers, orders.
    std::array<QLabel*, 5> metricValues_{};
    QTabBar* tabs_ = nullptr;
    QLabel* unreadBadge_ = nullptr;
    QStackedWidget* tabBody_ = nullptr;
    MarketplaceHomeTab* home_ = nullptr;
    MarketplaceFeedTab* listingsTab_ = nullptr;
    MarketplaceFeedTab* requestsTab_ = nullptr;
    MarketplaceActivityTab* activity_ = nullptr;
    MarketplaceTradeTab* offersTab_ = nullptr;
    MarketplaceTradeTab* merchantsTab_ = nullptr;
    MarketplaceTradeTab* messagesTab_ = nullptr;
    MarketplaceTradeTab* ordersTab_ = nullptr;
    std::vector<ProviderSubscription> watching_;
    // The lists and their filters, watched only while the user may see them.
    std::vector<ProviderSubscription> listing_;
};

}  // namespace nelvo
