#pragma once

#include "core/format/format_context.h"
#include "core/state/state.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/pages/marketplace_list_state.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace nelvo {

class MarketplaceListArea;
class MarketplaceTileList;
class NelvoButton;
class NelvoInputFrame;

template <class T>
using MarketplaceListState = MarketplaceValueState<MarketplaceRows<T>>;

// The listings tab or the requests tab: a filter row over the list. The search text, the choice
// of all or own records and the listings' two switches are the marketplace's state providers, so
// they are as they were when the tab is shown again; the tab shows the lists the page hands it.
class MarketplaceFeedTab final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { listings, requests };

    MarketplaceFeedTab(Kind kind, ProviderContainer* container, QWidget* parent = nullptr);

    void showListings(const MarketplaceListState<MarketplaceListingRecord>& all,
                      const MarketplaceListState<MarketplaceListingRecord>& mine, bool canCreate,
                      const FormatContext& format);
    void showRequests(const MarketplaceListState<MarketplaceRequestRecord>& all,
                      const MarketplaceListState<MarketplaceRequestRecord>& mine, bool canCreate,
                      const FormatContext& format);

    std::function<void(const MarketplaceListingRecord&)> onOpenListing;
    std::function<void(const MarketplaceRequestRecord&)> onOpenRequest;
    std::function<void()> onCreate;

    NelvoInputFrame* searchField() const { return search_; }
    NelvoButton* allChoice() const { return all_; }
    NelvoButton* mineChoice() const { return mine_; }
    QCheckBox* directSwitch() const { return direct_; }
    QCheckBox* negotiableSwitch() const { return negotiable_; }
    NelvoButton* createButton() const { return create_; }
    MarketplaceTileList* list() const { return list_; }
    // Which form the list area shows: "loading", "error", "empty" or "list".
    QString shownForm() const;
    // The list or the empty sentence shown is the answer to the filters before their last
    // change; the answer to the new ones is still being read.
    bool refiltering() const { return refiltering_; }
    QLabel* messageLabel() const;

private:
    void syncFilters();
    bool showsAnswer() const;
    template <class T, class Tile>
    void showState(const MarketplaceListState<T>& all, const MarketplaceListState<T>& mine, bool canCreate,
                   const QString& emptyText, Tile tile);

    Kind kind_;
    ProviderContainer* container_;
    NelvoInputFrame* search_ = nullptr;
    NelvoButton* all_ = nullptr;
    NelvoButton* mine_ = nullptr;
    QCheckBox* direct_ = nullptr;
    QCheckBox* negotiable_ = nullptr;
    NelvoButton* create_ = nullptr;
    MarketplaceListArea* body_ = nullptr;
    MarketplaceTileList* list_ = nullptr;
    const void* shownRows_ = nullptr;
    bool refiltering_ = false;
};

}  // namespace nelvo
