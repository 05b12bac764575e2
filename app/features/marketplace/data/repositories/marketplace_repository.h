#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/domain/models/marketplace_inputs.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

struct MarketplaceListingFlags {
    bool directOnly = false;
    bool mineOnly = false;
    bool negotiableOnly = false;
};

struct MarketplaceRequestFlags {
    bool mineOnly = false;
    bool negotiableOnly = false;
};

// What narrows the lists of the listings and requests tabs: one search text for all five, the
// switches of all listings and all requests, and the offers' direction.
struct MarketplaceFeedFilter {
    std::string query{};
    MarketplaceListingFlags listingFlags{};
    MarketplaceRequestFlags requestFlags{};
    std::string offerDirection = "all";
    std::optional<std::string> listingStatus{};
    std::optional<std::string> requestStatus{};
    std::optional<std::string> offerStatus{};
};

// The one way to marketplace data. Lists come from the snapshot only; the snapshot is renewed whole
// by a pull; every change goes to the service first, and its answer is written into the snapshot
// and returned as a record. A reply or an offer that could not reach the service (no answer, or an
// answer of 500 or more) is kept as a draft, and the failure still reaches the caller.
//
// The snapshot belongs to one tenant and store: before the repository reads or writes it for a
// session of another, the tables and the drafts are emptied (the current session's scope comes
// from `currentScope`; without it the snapshot is taken as it is).
class MarketplaceRepository {
public:
    using ScopeSource = std::function<std::optional<MarketplaceSnapshotScope>()>;

    MarketplaceRepository(std::shared_ptr<MarketplaceLocalDataSource> local,
                          std::shared_ptr<MarketplaceRemoteDataSource> remote, ScopeSource currentScope = {});

    // The tenant code ("" without a tenant) and the store id of a session; none without a store id.
    static std::optional<MarketplaceSnapshotScope> scopeOf(const AppSession& session);

    // ---- pull
    // A pull for the session when it works in a store; nothing otherwise.
    QCoro::Task<void> syncImplementedModules(AppSession session);
    // Fetches all nine lists, one after the other; only when every one arrived does the snapshot
    // take them, in one transaction. Messages and drafts are left alone.
    QCoro::Task<void> bootstrap();

    // ---- local reads
    QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> myProfile();
    QCoro::Task<std::vector<MarketplaceMerchantProfileRecord>> merchants(std::string query);
    QCoro::Task<MarketplaceRowList<MarketplaceListingRecord>> listings(std::string query,
                                                                       std::optional<std::string> status,
                                                                       MarketplaceListingFlags flags = {});
    QCoro::Task<MarketplaceRowList<MarketplaceRequestRecord>> requests(std::string query,
                                                                       std::optional<std::string> status,
                                                                       MarketplaceRequestFlags flags = {});
    QCoro::Task<MarketplaceRowList<MarketplaceOfferRecord>> offers(std::string direction, std::string query,
                                                                   std::optional<std::string> status);
    // All listings and requests as `filter` narrows them, the own ones (which ignore its flags) and
    // the offers: the same lists as the three reads above, in one read.
    QCoro::Task<MarketplaceFeedLists> feed(MarketplaceFeedFilter filter);
    QCoro::Task<std::vector<MarketplaceThreadRecord>> threads(std::string query);
    QCoro::Task<std::vector<MarketplaceOrderRecord>> orders(std::string query,
                                                            std::optional<std::string> status);
    QCoro::Task<std::vector<MarketplaceMessageRecord>> messages(std::string threadId);
    QCoro::Task<std::vector<MarketplaceDraftRecord>> drafts();
    QCoro::Task<void> deleteDraft(std::string draftId);

    // ---- writes
    QCoro::Task<MarketplaceMerchantProfileRecord> updateProfile(MarketplaceProfileInput input);
    QCoro::Task<MarketplaceListingRecord> saveListing(MarketplaceListingInput input,
                                                      std::optional<std::string> listingId);
    QCoro::Task<MarketplaceRequestRecord> saveRequest(MarketplaceRequestInput input,
                                                      std::optional<std::string> requestId);
    // `draftTitle`: the title of the listing or request offered on, should the offer become a draft.
    QCoro::Task<MarketplaceOfferRecord> createOffer(MarketplaceOfferInput input, std::string draftTitle);
    QCoro::Task<MarketplaceOfferRecord> respondOffer(std::string decision, std::string offerId,
                                                     std::string responseNote);
    QCoro::Task<MarketplaceOrderRecord> initiateOrder(std::string listingId, std::string unitCode,
                                                      std::optional<std::string> unitName, double quantity);
    QCoro::Task<MarketplaceThreadRecord> resolveThread(MarketplaceThreadContext context);
    // Once the service took the message, the thread is read again; a failure of that is logged and
    // the send still succeeds, so no draft invites the message a second time.
    QCoro::Task<void> sendMessage(std::string body, std::string threadId);

    // ---- one object, from the service, written into the snapshot.
    QCoro::Task<MarketplaceMerchantProfileRecord> merchantById(std::string merchantProfileId);
    QCoro::Task<MarketplaceListingRecord> listingById(std::string listingId);
    QCoro::Task<MarketplaceRequestRecord> requestById(std::string requestId);
    QCoro::Task<MarketplaceOfferRecord> offerById(std::string offerId);
    QCoro::Task<MarketplaceOrderRecord> orderById(std::string orderId);
    // The thread's stored messages become the ones the service sent with it, none included.
    QCoro::Task<MarketplaceThreadRecord> threadById(std::string threadId);

    // Empties the snapshot when it belongs to another tenant or store than the current session's.
    QCoro::Task<void> followCurrentScope();

    // All listings followed by the own ones: one object per id (ids read as text, so 7 and "7" are
    // one), at its first place with its last values; objects without an id are left out.
    static std::vector<Json> mergeById(std::vector<Json> objects);
    // The objects of a "messages" array, in order; none gives an empty list, another value fails.
    static std::vector<Json> messagePayloads(const Json& value);

private:
    QCoro::Task<void> adopt(std::optional<MarketplaceSnapshotScope> scope);
    QCoro::Task<void> pull(std::optional<MarketplaceSnapshotScope> scope);
    QCoro::Task<std::optional<std::string>> ownProfileId();
    QCoro::Task<void> storeThreadAndMessages(const Json& thread, bool replaceEmptyMessages,
                                             std::optional<std::string> threadId = std::nullopt);

    std::shared_ptr<MarketplaceLocalDataSource> local_;
    std::shared_ptr<MarketplaceRemoteDataSource> remote_;
    ScopeSource currentScope_;
    // The scope the snapshot was last confirmed to hold, so a keystroke costs no database write.
    std::optional<MarketplaceSnapshotScope> confirmedScope_;
};

}  // namespace nelvo
