#pragma once

#include "core/json/json.h"
#include "core/json/paged_list_loop.h"
#include "features/marketplace/domain/models/marketplace_inputs.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// What a new conversation is about: one of a listing, request, offer or order, or a merchant with
// a subject and a first message. Blank values are not sent.
struct MarketplaceThreadContext {
    std::optional<std::string> listingId{};
    std::optional<std::string> merchantProfileId{};
    std::optional<std::string> message{};
    std::optional<std::string> offerId{};
    std::optional<std::string> orderId{};
    std::optional<std::string> requestId{};
    std::optional<std::string> subject{};
};

// The marketplace endpoints of the service. Every call is made for the stored session, read again
// on each call; without one (or with an empty token) it fails with "No authenticated session is
// available." before any request. Objects come back as the service sent them; lists are read whole,
// page by page, and filtered on the device. Ids go into paths as one encoded segment each, and an
// empty id fails before anything is sent. The service's failures pass through as the REST client
// raised them; an answer of the wrong shape fails with JsonDecodeError.
class MarketplaceRemoteDataSource {
public:
    static constexpr int kPageSize = 100;

    MarketplaceRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                std::shared_ptr<AuthLocalDataSource> auth, ServiceListBounds bounds = {});

    // ---- single objects: the answer's "data" object, an empty object when it has none.
    QCoro::Task<Json> fetchProfile();
    QCoro::Task<Json> fetchMerchant(std::string merchantProfileId);
    QCoro::Task<Json> fetchListing(std::string listingId);
    QCoro::Task<Json> fetchRequest(std::string requestId);
    QCoro::Task<Json> fetchOffer(std::string offerId);
    QCoro::Task<Json> fetchThread(std::string threadId);
    QCoro::Task<Json> fetchOrder(std::string orderId);

    // ---- whole lists, every page, in the order received.
    QCoro::Task<std::vector<Json>> fetchMerchantDirectory();
    // `mine` sends "mine" true; without it no "mine" goes out.
    QCoro::Task<std::vector<Json>> fetchListings(bool mine = false);
    QCoro::Task<std::vector<Json>> fetchRequests(bool mine = false);
    // Offers of both directions.
    QCoro::Task<std::vector<Json>> fetchOffers();
    QCoro::Task<std::vector<Json>> fetchThreads();
    QCoro::Task<std::vector<Json>> fetchOrders();

    // ---- writes: the service's object after the change.
    QCoro::Task<Json> updateProfile(MarketplaceProfileInput input);
    // No id: POST a new listing; an id: PUT that listing.
    QCoro::Task<Json> saveListing(MarketplaceListingInput input, std::optional<std::string> listingId);
    QCoro::Task<Json> saveRequest(MarketplaceRequestInput input, std::optional<std::string> requestId);
    QCoro::Task<Json> createOffer(MarketplaceOfferInput input);
    // "decision" as given ("accepted" or "rejected"); "response_note" only when not blank.
    QCoro::Task<Json> respondOffer(std::string decision, std::string offerId, std::string responseNote);
    // The thread of the context, existing or new.
    QCoro::Task<Json> resolveThread(MarketplaceThreadContext context);
    QCoro::Task<Json> sendMessage(std::string body, std::string threadId);
    QCoro::Task<Json> initiateOrder(std::string listingId, std::string unitCode,
                                    std::optional<std::string> unitName, double quantity);

private:
    QCoro::Task<std::vector<Json>> paginate(QString path, Json query);
    QCoro::Task<Json> get(QString path);
    QCoro::Task<Json> post(QString path, Json body);
    QCoro::Task<Json> put(QString path, Json body);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    ServiceListBounds bounds_;
};

}  // namespace nelvo
