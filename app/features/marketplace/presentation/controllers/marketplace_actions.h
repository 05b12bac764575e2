#pragma once

#include "core/state/provider.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/domain/models/marketplace_inputs.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class MarketplaceRepository;

// The marketplace's refresh (the snapshot pulled from the service, then every list read again) and
// its writes, each followed by the lists it changed being read again. A failed write reaches the
// caller and reads nothing again.
class MarketplaceActions {
public:
    explicit MarketplaceActions(ProviderContainer* container) : container_(container) {}

    // Nothing happens without an active store. A failed pull reaches the caller and leaves every
    // list as it was.
    QCoro::Task<void> refreshAll();

    // A new listing or request without an id, else the one with it; then the lists it shows in and
    // the drafts (a listing or request the service could not take stays a draft).
    QCoro::Task<void> saveListing(MarketplaceListingInput input, std::optional<std::string> id);
    QCoro::Task<void> saveRequest(MarketplaceRequestInput input, std::optional<std::string> id);
    QCoro::Task<void> deleteDraft(std::string draftId);
    QCoro::Task<MarketplaceThreadRecord> thread(std::string threadId);
    // The whole own merchant profile; then the profile and the directory.
    QCoro::Task<void> saveProfile(MarketplaceProfileInput input);
    // An offer the service could not take is kept as a draft by the repository (`draftTitle`
    // names it); it shows once the drafts are read again.
    QCoro::Task<void> createOffer(MarketplaceOfferInput input, std::string draftTitle);
    QCoro::Task<MarketplaceOfferRecord> respondToOffer(std::string decision, std::string offerId,
                                                       std::string note);
    QCoro::Task<MarketplaceOrderRecord> buyDirectly(MarketplaceListingRecord listing, double quantity);
    // The thread the service finds or starts for `context`; `listed` reads the conversations again.
    QCoro::Task<MarketplaceThreadRecord> resolveThread(MarketplaceThreadContext context, bool listed);
    QCoro::Task<void> sendMessage(std::string threadId, std::string body);

    // The ten lists, in the order a refresh and a sync pass invalidate them.
    static void invalidateLists(ProviderContainer& container);

private:
    std::shared_ptr<MarketplaceRepository> repository() const;

    ProviderContainer* container_;
};

extern const Provider<std::shared_ptr<MarketplaceActions>> marketplaceActionsProvider;

}  // namespace nelvo
