/*
 * Talks to the marketplace endpoints of the service and hands back raw JSON, in the shapes that
 * the local data source's replace and upsert methods take. The public methods only build a path
 * and a query or body; the work runs through four helpers, paginate for whole lists and get, post
 * and put for single objects. Each helper first awaits the session's call settings from the auth
 * source, then sends with them, so no session state is kept here between calls. Nothing is caught
 * on the way: a failure while asking for the session or sending reaches whoever awaits the task.
 */
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/json/parsed_json.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/service_list_pages.h"
#include "core/text/unicode_trim.h"
#include "features/auth/auth.h"

#include <stdexcept>

namespace nelvo {
namespace {

// The answer's "data" object; anything else reads as an empty object, built no further than to
// tell its kind.
Json dataObjectOrEmpty(const ParsedJson& answer) {
    // An answer such as {"data": [1]} or one without "data" gives {} and no error, so a caller
    // that needs an id or another field has to check for it.
    return answer.memberKind("data") == "object" ? answer.member("data") : Json::object();
}

// The id goes on as given, with no trim or blank check, unlike the optional body fields that pass
// through notBlank.
QString segment(const std::string& id) {
    return QString::fromStdString(id);
}

// The trimmed text, when anything is left of it.
std::optional<std::string> notBlank(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    // The view only borrows its characters, so what is kept is copied into a string of its own
    // before it is returned. "  kg " gives "kg", and "   " gives no value, just as an absent one
    // does.
    const std::string_view kept = trimUnicodeWhitespace(*value);
    return kept.empty() ? std::nullopt : std::optional<std::string>(std::string(kept));
}

// Leaves the key out altogether for absent or blank text, rather than sending null or "". What is
// sent is the trimmed text. A plain std::string may be passed too; it converts to a filled
// optional and is checked the same way.
void putWhenNotBlank(Json& body, const char* key, const std::optional<std::string>& value) {
    if (std::optional<std::string> kept = notBlank(value)) {
        body[key] = std::move(*kept);
    }
}

}  // namespace

MarketplaceRemoteDataSource::MarketplaceRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                         std::shared_ptr<AuthLocalDataSource> auth,
                                                         ServiceListBounds bounds)
    : client_(std::move(client)), auth_(std::move(auth)), bounds_(bounds) {}

// Gathers a whole list page by page. The call settings are asked for once, before the first page,
// and the page fetcher is built with them, so one gathering does not ask the auth source again
// between pages.
QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::paginate(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    // Copied before the path is moved into the page fetcher on the next line; taken afterwards,
    // the name could be empty.
    const std::string name = path.toStdString();
    FetchListPage fetch = serviceListPages(client_, call, std::move(path), std::move(query), kPageSize);
    QCoro::Task<std::vector<Json>> gathering = gatherPagedList(name, std::move(fetch), bounds_.held);
    co_return co_await std::move(gathering);
}

QCoro::Task<Json> MarketplaceRemoteDataSource::get(QString path) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching = client_->getParsedJson(std::move(path), call);
    // This local shares ownership of the parsed answer and keeps it alive until the "data" object
    // has been taken out of it.
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    co_return dataObjectOrEmpty(*answer);
}

QCoro::Task<Json> MarketplaceRemoteDataSource::post(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> sending = client_->postJson(std::move(path), std::move(body), call);
    // postJson yields plain Json, which is wrapped as ParsedJson so that writes follow the same
    // "data" rule as reads. A write that succeeds without a "data" object therefore returns {},
    // which does not mean that it failed.
    co_return dataObjectOrEmpty(ParsedJson::of(co_await std::move(sending)));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::put(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> sending = client_->putJson(std::move(path), std::move(body), call);
    co_return dataObjectOrEmpty(ParsedJson::of(co_await std::move(sending)));
}

// ---- single objects

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchProfile() {
    co_return co_await get(QStringLiteral("/marketplace/profile"));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchMerchant(std::string merchantProfileId) {
    QString path = apiPath(u"/marketplace/merchants/{}", {segment(merchantProfileId)});
    co_return co_await get(std::move(path));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchListing(std::string listingId) {
    QString path = apiPath(u"/marketplace/listings/{}", {segment(listingId)});
    co_return co_await get(std::move(path));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchRequest(std::string requestId) {
    QString path = apiPath(u"/marketplace/requests/{}", {segment(requestId)});
    co_return co_await get(std::move(path));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchOffer(std::string offerId) {
    QString path = apiPath(u"/marketplace/offers/{}", {segment(offerId)});
    co_return co_await get(std::move(path));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchThread(std::string threadId) {
    QString path = apiPath(u"/marketplace/threads/{}", {segment(threadId)});
    co_return co_await get(std::move(path));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::fetchOrder(std::string orderId) {
    QString path = apiPath(u"/marketplace/orders/{}", {segment(orderId)});
    co_return co_await get(std::move(path));
}

// ---- whole lists

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchMerchantDirectory() {
    co_return co_await paginate(QStringLiteral("/marketplace/merchants"), Json::object());
}

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchListings(bool mine) {
    Json query = Json::object();
    // The key is sent only when true; for false the query stays empty instead of carrying "mine":
    // false.
    if (mine) {
        query["mine"] = true;
    }
    co_return co_await paginate(QStringLiteral("/marketplace/listings"), std::move(query));
}

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchRequests(bool mine) {
    Json query = Json::object();
    if (mine) {
        query["mine"] = true;
    }
    co_return co_await paginate(QStringLiteral("/marketplace/requests"), std::move(query));
}

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchOffers() {
    Json query = Json::object();
    // Both directions are pulled in one list; narrowing to sent or received happens later, on the
    // device, through the direction of MarketplaceOfferQuery.
    query["direction"] = "all";
    co_return co_await paginate(QStringLiteral("/marketplace/offers"), std::move(query));
}

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchThreads() {
    co_return co_await paginate(QStringLiteral("/marketplace/threads"), Json::object());
}

QCoro::Task<std::vector<Json>> MarketplaceRemoteDataSource::fetchOrders() {
    co_return co_await paginate(QStringLiteral("/marketplace/orders"), Json::object());
}

// ---- writes

QCoro::Task<Json> MarketplaceRemoteDataSource::updateProfile(MarketplaceProfileInput input) {
    co_return co_await put(QStringLiteral("/marketplace/profile"), input.toPayload());
}

QCoro::Task<Json> MarketplaceRemoteDataSource::saveListing(MarketplaceListingInput input,
                                                           std::optional<std::string> listingId) {
    // Presence alone decides: no id posts a new listing, while any given id, even an empty string,
    // puts to that listing's path. Callers must pass nullopt to create one.
    if (!listingId) {
        co_return co_await post(QStringLiteral("/marketplace/listings"), input.toPayload());
    }
    QString path = apiPath(u"/marketplace/listings/{}", {segment(*listingId)});
    co_return co_await put(std::move(path), input.toPayload());
}

QCoro::Task<Json> MarketplaceRemoteDataSource::saveRequest(MarketplaceRequestInput input,
                                                           std::optional<std::string> requestId) {
    // Same choice as in saveListing: nullopt creates, a given id updates.
    if (!requestId) {
        co_return co_await post(QStringLiteral("/marketplace/requests"), input.toPayload());
    }
    QString path = apiPath(u"/marketplace/requests/{}", {segment(*requestId)});
    co_return co_await put(std::move(path), input.toPayload());
}

QCoro::Task<Json> MarketplaceRemoteDataSource::createOffer(MarketplaceOfferInput input) {
    co_return co_await post(QStringLiteral("/marketplace/offers"), input.toPayload());
}

QCoro::Task<Json> MarketplaceRemoteDataSource::respondOffer(std::string decision, std::string offerId,
                                                            std::string responseNote) {
    QString path = apiPath(u"/marketplace/offers/{}/respond", {segment(offerId)});
    Json body = Json::object();
    // The decision is sent as given, even when blank; only the note is trimmed and may be dropped.
    body["decision"] = std::move(decision);
    putWhenNotBlank(body, "response_note", responseNote);
    co_return co_await post(std::move(path), std::move(body));
}

// Sends just the context fields that hold text. With listingId " L1 " and the rest blank, the body
// is {"listing_id": "L1"}; with nothing filled in, {} is still posted.
QCoro::Task<Json> MarketplaceRemoteDataSource::resolveThread(MarketplaceThreadContext context) {
    Json body = Json::object();
    putWhenNotBlank(body, "listing_id", context.listingId);
    putWhenNotBlank(body, "request_id", context.requestId);
    putWhenNotBlank(body, "offer_id", context.offerId);
    putWhenNotBlank(body, "order_id", context.orderId);
    putWhenNotBlank(body, "merchant_profile_id", context.merchantProfileId);
    putWhenNotBlank(body, "subject", context.subject);
    putWhenNotBlank(body, "message", context.message);
    co_return co_await post(QStringLiteral("/marketplace/threads"), std::move(body));
}

QCoro::Task<Json> MarketplaceRemoteDataSource::sendMessage(std::string body, std::string threadId) {
    QString path = apiPath(u"/marketplace/threads/{}/messages", {segment(threadId)});
    Json message = Json::object();
    // The text goes out untouched, with its outer blanks and line breaks, and the key is present
    // even for empty text.
    message["body"] = std::move(body);
    co_return co_await post(std::move(path), std::move(message));
}

// The listing is named in the body, not in the path. Listing "L1", unit code "kg", no unit name
// and quantity 2.5 give {"listing_id": "L1", "unit_code": "kg", "quantity": 2.5}. Blank texts are
// left out without an error, whereas the quantity is sent whatever its value, with no range check
// here.
QCoro::Task<Json> MarketplaceRemoteDataSource::initiateOrder(std::string listingId, std::string unitCode,
                                                             std::optional<std::string> unitName,
                                                             double quantity) {
    Json body = Json::object();
    putWhenNotBlank(body, "listing_id", listingId);
    putWhenNotBlank(body, "unit_code", unitCode);
    putWhenNotBlank(body, "unit_name", unitName);
    body["quantity"] = quantity;
    co_return co_await post(QStringLiteral("/marketplace/orders/initiate"), std::move(body));
}

}  // namespace nelvo
