#pragma once

#include "core/format/format_context.h"
#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/pages/marketplace_overview_tabs.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace nelvo {

class MarketplaceCardList;
class MarketplaceListArea;
class MarketplaceThreadList;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;

// The offers, merchants, messages or orders tab: a search field (with the offers' direction menu or
// the messages' "New" button beside it) over the list the page hands it. The search texts and the
// direction are the marketplace's state providers; a field takes its provider's text when the tab
// comes into view and keeps its own text while it is shown.
class MarketplaceTradeTab final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { offers, merchants, messages, orders };

    MarketplaceTradeTab(Kind kind, ProviderContainer* container, QWidget* parent = nullptr);

    // `mayManageOffers` decides, with the own profile id, which offers carry "Respond".
    void showOffers(const MarketplaceRowsState<MarketplaceOfferRecord>& offers,
                    const std::optional<std::string>& myProfileId, bool mayManageOffers,
                    const FormatContext& format);
    void showMerchants(const MarketplaceRowsState<MarketplaceMerchantProfileRecord>& merchants);
    void showThreads(const MarketplaceRowsState<MarketplaceThreadRecord>& threads,
                     const FormatContext& format);
    void showOrders(const MarketplaceRowsState<MarketplaceOrderRecord>& orders, const FormatContext& format);

    std::function<void(const MarketplaceOfferRecord&)> onOpenOffer;
    std::function<void(const MarketplaceOfferRecord&)> onRespond;
    std::function<void(const MarketplaceMerchantProfileRecord&)> onShowMerchant;
    std::function<void(const MarketplaceThreadRecord&)> onOpenThread;
    std::function<void()> onNewConversation;
    std::function<void(const MarketplaceOrderRecord&)> onOpenOrder;

    Kind kind() const { return kind_; }
    NelvoInputFrame* searchField() const { return search_; }
    NelvoDropdown* directionMenu() const { return direction_; }
    NelvoButton* newButton() const { return new_; }
    // The offers, merchants or orders list; null on the messages tab.
    MarketplaceCardList* cards() const { return cards_; }
    // The conversations; null on the other tabs.
    MarketplaceThreadList* threads() const { return threads_; }
    // Which form the list area shows: "loading", "error", "empty" or "list".
    QString shownForm() const;
    QLabel* messageLabel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const NotifierProvider<PosStateNotifier<std::string>>& queryProvider() const;
    // Shows the value's loading, error or empty form and answers true, or answers false when
    // `rows` is to be listed.
    template <class T>
    bool showForms(const MarketplaceRowsState<T>& state, const QString& emptyText);

    Kind kind_;
    ProviderContainer* container_;
    NelvoInputFrame* search_ = nullptr;
    NelvoDropdown* direction_ = nullptr;
    NelvoButton* new_ = nullptr;
    MarketplaceCardList* cards_ = nullptr;
    MarketplaceThreadList* threads_ = nullptr;
    MarketplaceListArea* body_ = nullptr;

    // What is listed, so a press reaches the record it was drawn from.
    MarketplaceRows<MarketplaceOfferRecord> offers_;
    MarketplaceRows<MarketplaceMerchantProfileRecord> merchants_;
    MarketplaceRows<MarketplaceThreadRecord> threadRows_;
    MarketplaceRows<MarketplaceOrderRecord> orders_;
    // What the rows were drawn with; the same rows with the same inputs are not drawn again.
    const void* shownRows_ = nullptr;
    QString shownWith_;
};

}  // namespace nelvo
