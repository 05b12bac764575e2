/*
 * Declares the marketplace page's home and activity tabs together with the plain structs that feed
 * them. The page fills a struct with pointers to its own list states and with callbacks, then
 * passes it to show(), which draws from it. The structs own none of the states, so the page's
 * states must outlive the use a tab makes of the pointers. User actions travel back through the
 * callbacks.
 */
#pragma once

#include "core/format/format_context.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/pages/marketplace_list_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace nelvo {

struct MarketplaceProfileCardView;

template <class T>
using MarketplaceRowsState = MarketplaceValueState<MarketplaceRows<T>>;
using MarketplaceProfileState = MarketplaceValueState<std::optional<MarketplaceMerchantProfileRecord>>;

// What the home tab shows and may do; an absent operation hides its button.
struct MarketplaceHomeInputs {
    // Borrowed from the page, which hands out the addresses of its own state members; null until
    // the caller fills them in.
    const MarketplaceProfileState* profile = nullptr;
    const MarketplaceRowsState<MarketplaceListingRecord>* listings = nullptr;
    const MarketplaceRowsState<MarketplaceRequestRecord>* requests = nullptr;
    const MarketplaceRowsState<MarketplaceOfferRecord>* offers = nullptr;
    const MarketplaceRowsState<MarketplaceThreadRecord>* threads = nullptr;
    std::function<void(const MarketplaceListingRecord&)> openListing;
    std::function<void(const MarketplaceRequestRecord&)> openRequest;
    std::function<void(const MarketplaceThreadRecord&)> openThread;
    // The page sets this and the two below per render from the session's permissions, so a change
    // of rights takes effect with the next show().
    std::function<void()> publishListing;
    std::function<void()> postRequest;
    std::function<void()> refineProfile;
};

// The overview: the own profile with its entry points, then four entries each of the listings,
// the requests, the conversations and the offers, as the shared filters narrow them.
class MarketplaceHomeTab final : public QWidget {
    Q_OBJECT
public:
    explicit MarketplaceHomeTab(QWidget* parent = nullptr);
    void show(const MarketplaceHomeInputs& inputs, const FormatContext& format);

private:
    QWidget* profileCard(const MarketplaceHomeInputs& in, const MarketplaceProfileCardView& view,
                         QWidget* parent);
    void addListingRail(QVBoxLayout* column, const MarketplaceHomeInputs& in, const FormatContext& format);
    void addRequestRail(QVBoxLayout* column, const MarketplaceHomeInputs& in, const FormatContext& format);
    void addThreadRail(QVBoxLayout* column, const MarketplaceHomeInputs& in, const FormatContext& format);
    void addOfferPulse(QVBoxLayout* column, const MarketplaceHomeInputs& in, const FormatContext& format);

    QScrollArea* scroll_;
};

struct MarketplaceActivityInputs {
    // Unlike the home tab's state pointer, this points straight at the record inside the page's
    // profile state. It is null when no profile is known, and holds just until that state takes
    // another value.
    const MarketplaceMerchantProfileRecord* profile = nullptr;
    const MarketplaceRowsState<MarketplaceListingRecord>* myListings = nullptr;
    const MarketplaceRowsState<MarketplaceRequestRecord>* myRequests = nullptr;
    const MarketplaceRowsState<MarketplaceOfferRecord>* offers = nullptr;
    const MarketplaceRowsState<MarketplaceDraftRecord>* drafts = nullptr;
    std::function<void(const MarketplaceDraftRecord&)> openDraft;
    std::function<void(const MarketplaceDraftRecord&)> deleteDraft;
};

class MarketplaceDraftList;

// The shop's own posture, four counters and the drafts kept on this device.
class MarketplaceActivityTab final : public QWidget {
    Q_OBJECT
public:
    explicit MarketplaceActivityTab(QWidget* parent = nullptr);
    void show(const MarketplaceActivityInputs& inputs);
    // The list belongs to this tab; callers get a plain pointer that is valid no longer than the
    // tab.
    MarketplaceDraftList* drafts() const { return drafts_; }

private:
    QScrollArea* scroll_;
    MarketplaceDraftList* drafts_ = nullptr;
};

}  // namespace nelvo
