/*
 * Keeps a local snapshot of the marketplace in step with the service: a pull replaces it whole,
 * list reads are answered from it, and writes go to the service first and store its answer
 * afterwards. The sync pass takes its scope from the given session, while reads and writes first
 * follow the current scope, so that one store's rows are not shown or mixed with another's.
 * Service failures reach the caller; for a new offer or message, a missing answer or a failing
 * service also leaves a local draft. Once such a send is accepted, trouble with storing it is only
 * logged.
 */
#include "features/marketplace/data/repositories/marketplace_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

#include <exception>
#include <unordered_map>

namespace nelvo {
namespace {

// Built on first use; the language guarantees a single initialisation even when the first calls
// overlap.
const NelvoLogger& logger() {
    static const NelvoLogger instance("MarketplaceRepository");
    return instance;
}

// An exception_ptr cannot be inspected directly, so it is rethrown and caught again here to reach
// its text. The pointer must not be null.
std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// Outside the coroutines: GCC fails to lower a braced JSON literal of text keys inside one.
void warnAfterAcceptedSend(const char* event, const std::string& id, const std::exception_ptr& failure) {
    // The id is the offer's or the thread's, depending on the event.
    Json data = Json::object();
    data["id"] = id;
    logger().warning(event, data, describe(failure));
}

// Called only when adopting a scope reports that it cleared the stored snapshot. The entry names
// the store but not the tenant.
void noteCleared(const MarketplaceSnapshotScope& scope) {
    Json data = Json::object();
    data["storeId"] = scope.storeId;
    logger().info("marketplace_snapshot_cleared_for_new_scope", data);
}

// Holds both values that sendMessage needs, so a draft can be sent again from its payload alone.
Json messageDraftPayload(const std::string& threadId, const std::string& body) {
    Json payload = Json::object();
    payload["thread_id"] = threadId;
    payload["body"] = body;
    return payload;
}

// Only an answer that never came, or a failing service, may be worth sending again later: the
// service refused anything below 500 for what it was.
bool keepsDraft(const std::exception_ptr& failure) {
    // A failure that is no NelvoApiException carries no status to judge by and keeps no draft.
    const std::optional<NelvoApiException> api = asNelvoApiException(failure);
    if (!api) {
        return false;
    }
    // No status means that no answer came. So a missing status, 500 and 503 keep the draft, while
    // 404 and 422 do not.
    const std::optional<int>& status = api->statusCode();
    return !status || *status >= 500;
}

// Gives null both for a missing member and for one of another kind, such as a JSON null, so
// callers can skip an optional nested object without an error. The result points into `object`,
// which has to stay alive while it is used, also across a co_await.
const Json* objectMember(const Json& object, std::string_view key) {
    const Json* value = findJsonMember(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

}  // namespace

// The scope source may be empty; the snapshot is then used without following any scope, except in
// a sync pass, which brings its own session.
MarketplaceRepository::MarketplaceRepository(std::shared_ptr<MarketplaceLocalDataSource> local,
                                             std::shared_ptr<MarketplaceRemoteDataSource> remote,
                                             ScopeSource currentScope)
    : local_(std::move(local)), remote_(std::move(remote)), currentScope_(std::move(currentScope)) {}

// Without a store, or with an empty store id, there is no scope at all. A missing tenant is no
// obstacle: its code is just left empty.
std::optional<MarketplaceSnapshotScope> MarketplaceRepository::scopeOf(const AppSession& session) {
    if (!session.store || session.store->id.empty()) {
        return std::nullopt;
    }
    // The values are positional: tenant code first, then store id. Both are strings, so a swap
    // would still compile.
    return MarketplaceSnapshotScope{session.tenant ? session.tenant->code : std::string(), session.store->id};
}

// Keeps one object per id, in the place of the first and with the content of the last: ids a, b, a
// give two objects, the later a followed by b. Objects without an id are dropped.
std::vector<Json> MarketplaceRepository::mergeById(std::vector<Json> objects) {
    std::vector<Json> merged;
    merged.reserve(objects.size());
    std::unordered_map<std::string, std::size_t> places;
    places.reserve(objects.size());
    for (Json& object : objects) {
        // The key has to be read before the object is moved into the result.
        std::string key = json_api::text(object, "id");
        if (key.empty()) {
            continue;
        }
        // The size before the push is the index the new object is about to get. For a known id
        // try_emplace leaves the stored index alone, so it still points at the first place.
        auto [place, fresh] = places.try_emplace(std::move(key), merged.size());
        if (fresh) {
            merged.push_back(std::move(object));
        } else {
            merged[place->second] = std::move(object);
        }
    }
    return merged;
}

// A null gives an empty list, and elements that are not objects are skipped: an object, a 3 and a
// null give one message.
std::vector<Json> MarketplaceRepository::messagePayloads(const Json& value) {
    std::vector<Json> messages;
    if (value.is_null()) {
        return messages;
    }
    if (!value.is_array()) {
        // Passing another kind off as an empty list would let storeThreadAndMessages wipe the
        // stored messages when it is told to replace with empty ones.
        throw JsonDecodeError("messages", "must be a list, found " + std::string(jsonKindName(value)));
    }
    for (const Json& element : value) {
        if (element.is_object()) {
            messages.push_back(element);
        }
    }
    return messages;
}

// ---- scope

QCoro::Task<void> MarketplaceRepository::adopt(std::optional<MarketplaceSnapshotScope> scope) {
    // Once a scope is confirmed, repeated calls for it cost no local access. A missing scope does
    // not reset the confirmed one, so going from store A to no scope and back to A adopts nothing
    // anew.
    if (!scope || confirmedScope_ == scope) {
        co_return;
    }
    QCoro::Task<bool> adopting = local_->adoptScope(*scope);
    if (co_await std::move(adopting)) {
        noteCleared(*scope);
    }
    // Set only after the local store has taken the scope; if that throws, the next call tries
    // again.
    confirmedScope_ = scope;
}

QCoro::Task<void> MarketplaceRepository::followCurrentScope() {
    // Without a source there is nothing to follow, and the snapshot is used as it stands.
    if (!currentScope_) {
        co_return;
    }
    // The source is asked on every call, so a change of store is noticed by the next read or
    // write, without waiting for a pull.
    QCoro::Task<void> adopting = adopt(currentScope_());
    co_await std::move(adopting);
}

// ---- pull

QCoro::Task<void> MarketplaceRepository::syncImplementedModules(AppSession session) {
    const std::optional<MarketplaceSnapshotScope> scope = scopeOf(session);
    // A session without a store ends the pass quietly: nothing is fetched and no error is raised.
    if (!scope) {
        co_return;
    }
    // Adopting comes before the pull because the pull may fail partway; rows of an earlier store
    // must not remain visible under the new scope until a later pull succeeds.
    QCoro::Task<void> adopting = adopt(scope);
    co_await std::move(adopting);
    QCoro::Task<void> pulling = pull(scope);
    co_await std::move(pulling);
}

QCoro::Task<void> MarketplaceRepository::bootstrap() {
    // Unlike in the sync pass, a missing scope does not stop the pull: adopt does nothing then,
    // and the empty scope is handed on with the snapshot.
    const std::optional<MarketplaceSnapshotScope> scope =
        currentScope_ ? currentScope_() : std::optional<MarketplaceSnapshotScope>();
    QCoro::Task<void> adopting = adopt(scope);
    co_await std::move(adopting);
    QCoro::Task<void> pulling = pull(scope);
    co_await std::move(pulling);
}

// The nine fetches run one after another, and the local store is written only after the last one.
// If any of them fails, the stored snapshot stays as it was instead of mixing old and new lists.
QCoro::Task<void> MarketplaceRepository::pull(std::optional<MarketplaceSnapshotScope> scope) {
    MarketplaceSnapshot snapshot;
    QCoro::Task<Json> profile = remote_->fetchProfile();
    snapshot.profile = co_await std::move(profile);
    QCoro::Task<std::vector<Json>> merchants = remote_->fetchMerchantDirectory();
    snapshot.merchants = co_await std::move(merchants);
    QCoro::Task<std::vector<Json>> allListings = remote_->fetchListings(false);
    std::vector<Json> listings = co_await std::move(allListings);
    // The own listings are fetched in addition to the general list, so the two may overlap;
    // mergeById removes the duplicates below.
    QCoro::Task<std::vector<Json>> ownListings = remote_->fetchListings(true);
    std::vector<Json> mine = co_await std::move(ownListings);
    QCoro::Task<std::vector<Json>> allRequests = remote_->fetchRequests(false);
    std::vector<Json> requests = co_await std::move(allRequests);
    QCoro::Task<std::vector<Json>> ownRequests = remote_->fetchRequests(true);
    std::vector<Json> mineRequested = co_await std::move(ownRequests);
    QCoro::Task<std::vector<Json>> offers = remote_->fetchOffers();
    snapshot.offers = co_await std::move(offers);
    QCoro::Task<std::vector<Json>> threads = remote_->fetchThreads();
    snapshot.threads = co_await std::move(threads);
    QCoro::Task<std::vector<Json>> orders = remote_->fetchOrders();
    snapshot.orders = co_await std::move(orders);

    // The own rows go last because mergeById lets the later object win. General a, b and own b, c
    // become a, own b, c. The elements are moved out, so `mine` must not be read afterwards.
    listings.insert(listings.end(), std::make_move_iterator(mine.begin()),
                    std::make_move_iterator(mine.end()));
    snapshot.listings = mergeById(std::move(listings));
    // The same order as for listings: the own version of a request replaces the general one.
    requests.insert(requests.end(), std::make_move_iterator(mineRequested.begin()),
                    std::make_move_iterator(mineRequested.end()));
    snapshot.requests = mergeById(std::move(requests));
    // The scope is the one the pull began with, not a fresh reading, since the current store may
    // have changed while the fetches were running.
    QCoro::Task<void> replacing = local_->replaceSnapshot(std::move(snapshot), std::move(scope));
    co_await std::move(replacing);
}

// ---- local reads

QCoro::Task<std::optional<std::string>> MarketplaceRepository::ownProfileId() {
    // Reads the stored profile and does not follow the scope itself, so callers must do that
    // first. Until a profile has been stored the result is empty.
    QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> reading = local_->readProfile();
    const std::optional<MarketplaceMerchantProfileRecord> profile = co_await std::move(reading);
    co_return profile ? std::optional<std::string>(profile->id) : std::nullopt;
}

QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> MarketplaceRepository::myProfile() {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> reading = local_->readProfile();
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<MarketplaceMerchantProfileRecord>> MarketplaceRepository::merchants(
    std::string query) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::vector<MarketplaceMerchantProfileRecord>> reading =
        local_->readMerchants(std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<MarketplaceRowList<MarketplaceListingRecord>> MarketplaceRepository::listings(
    std::string query, std::optional<std::string> status, MarketplaceListingFlags flags) {
    // The scope is followed before the own id is read; the other way round, the id could still
    // belong to the previous store's profile.
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::optional<std::string>> owning = ownProfileId();
    std::optional<std::string> own = co_await std::move(owning);
    // Designated initialisers have to keep the order in which the struct declares its fields, so a
    // new field must go in its declared position.
    MarketplaceListingQuery filter{.directOnly = flags.directOnly,
                                   .mineOnly = flags.mineOnly,
                                   .negotiableOnly = flags.negotiableOnly,
                                   .ownProfileId = std::move(own),
                                   .query = std::move(query),
                                   .status = std::move(status)};
    QCoro::Task<MarketplaceRowList<MarketplaceListingRecord>> reading =
        local_->readListings(std::move(filter));
    co_return co_await std::move(reading);
}

QCoro::Task<MarketplaceRowList<MarketplaceRequestRecord>> MarketplaceRepository::requests(
    std::string query, std::optional<std::string> status, MarketplaceRequestFlags flags) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // Read after the scope step, for the same reason as in listings().
    QCoro::Task<std::optional<std::string>> owning = ownProfileId();
    std::optional<std::string> own = co_await std::move(owning);
    MarketplaceRequestQuery filter{.mineOnly = flags.mineOnly,
                                   .negotiableOnly = flags.negotiableOnly,
                                   .ownProfileId = std::move(own),
                                   .query = std::move(query),
                                   .status = std::move(status)};
    QCoro::Task<MarketplaceRowList<MarketplaceRequestRecord>> reading =
        local_->readRequests(std::move(filter));
    co_return co_await std::move(reading);
}

QCoro::Task<MarketplaceRowList<MarketplaceOfferRecord>> MarketplaceRepository::offers(
    std::string direction, std::string query, std::optional<std::string> status) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::optional<std::string>> owning = ownProfileId();
    std::optional<std::string> own = co_await std::move(owning);
    // The direction is passed on unchecked, together with the own profile id.
    MarketplaceOfferQuery filter{.direction = std::move(direction),
                                 .ownProfileId = std::move(own),
                                 .query = std::move(query),
                                 .status = std::move(status)};
    QCoro::Task<MarketplaceRowList<MarketplaceOfferRecord>> reading = local_->readOffers(std::move(filter));
    co_return co_await std::move(reading);
}

QCoro::Task<MarketplaceFeedLists> MarketplaceRepository::feed(MarketplaceFeedFilter filter) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // One search text serves all five lists, and each status serves both lists of its kind. The
    // two own lists set only mineOnly, so the direct and negotiable flags do not narrow them. No
    // own profile id is filled in here, unlike in the single-list reads.
    MarketplaceFeedQuery query{
        .listings = {.directOnly = filter.listingFlags.directOnly,
                     .mineOnly = filter.listingFlags.mineOnly,
                     .negotiableOnly = filter.listingFlags.negotiableOnly,
                     .query = filter.query,
                     .status = filter.listingStatus},
        .myListings = {.mineOnly = true, .query = filter.query, .status = filter.listingStatus},
        .requests = {.mineOnly = filter.requestFlags.mineOnly,
                     .negotiableOnly = filter.requestFlags.negotiableOnly,
                     .query = filter.query,
                     .status = filter.requestStatus},
        .myRequests = {.mineOnly = true, .query = filter.query, .status = filter.requestStatus},
        .offers = {.direction = std::move(filter.offerDirection),
                   .query = filter.query,
                   .status = std::move(filter.offerStatus)},
    };
    QCoro::Task<MarketplaceFeedLists> reading = local_->readFeed(std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<MarketplaceThreadRecord>> MarketplaceRepository::threads(std::string query) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::vector<MarketplaceThreadRecord>> reading = local_->readThreads(std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<MarketplaceOrderRecord>> MarketplaceRepository::orders(
    std::string query, std::optional<std::string> status) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<std::vector<MarketplaceOrderRecord>> reading =
        local_->readOrders(std::move(query), std::move(status));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<MarketplaceMessageRecord>> MarketplaceRepository::messages(std::string threadId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // Answers from the snapshot alone, without a fetch; threadById is the call that refreshes a
    // thread's messages from the service.
    QCoro::Task<std::vector<MarketplaceMessageRecord>> reading = local_->readMessages(std::move(threadId));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<MarketplaceDraftRecord>> MarketplaceRepository::drafts() {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // Drafts come from createOffer and sendMessage. Nothing in this class sends them again by
    // itself.
    QCoro::Task<std::vector<MarketplaceDraftRecord>> reading = local_->readDrafts();
    co_return co_await std::move(reading);
}

QCoro::Task<void> MarketplaceRepository::deleteDraft(std::string draftId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // A later successful send does not remove an earlier draft, so the caller has to delete it
    // here.
    QCoro::Task<void> deleting = local_->deleteDraft(std::move(draftId));
    co_await std::move(deleting);
}

// ---- writes

QCoro::Task<void> MarketplaceRepository::storeThreadAndMessages(const Json& thread, bool replaceEmptyMessages,
                                                                std::optional<std::string> threadId) {
    // `thread` is a reference that is read again after this coroutine has been suspended, so the
    // caller must keep the object alive until the task has finished.
    QCoro::Task<void> upserting = local_->upsertThread(thread);
    co_await std::move(upserting);
    const Json* messages = findJsonMember(thread, "messages");
    // A missing "messages" member counts as null and so gives an empty list.
    std::vector<Json> payloads = messagePayloads(messages ? *messages : Json());
    // An empty list can mean that the answer simply did not carry the messages. With three
    // messages stored, false keeps them, while true, meant for a full fetch of the thread,
    // replaces them with none.
    if (payloads.empty() && !replaceEmptyMessages) {
        co_return;
    }
    // A given thread id wins over the one in the answer, so messages are stored under the id the
    // caller asked for.
    QCoro::Task<void> replacing =
        local_->replaceMessages(threadId.value_or(json_api::text(thread, "id")), std::move(payloads));
    co_await std::move(replacing);
}

QCoro::Task<MarketplaceMerchantProfileRecord> MarketplaceRepository::updateProfile(
    MarketplaceProfileInput input) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> sending = remote_->updateProfile(std::move(input));
    const Json answer = co_await std::move(sending);
    // The service has already made the change at this point, yet a failure to store it still
    // reaches the caller.
    QCoro::Task<void> replacing = local_->replaceProfile(answer);
    co_await std::move(replacing);
    // The own profile is also an entry of the merchant directory.
    QCoro::Task<void> listing = local_->upsertMerchant(answer);
    co_await std::move(listing);
    co_return MarketplaceMerchantProfileRecord::fromApi(answer);
}

QCoro::Task<MarketplaceListingRecord> MarketplaceRepository::saveListing(
    MarketplaceListingInput input, std::optional<std::string> listingId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> sending = remote_->saveListing(std::move(input), std::move(listingId));
    const Json answer = co_await std::move(sending);
    // The answer is stored, not the input, so a new listing is kept under the id that the service
    // gave it.
    QCoro::Task<void> storing = local_->upsertListing(answer);
    co_await std::move(storing);
    co_return MarketplaceListingRecord::fromApi(answer);
}

QCoro::Task<MarketplaceRequestRecord> MarketplaceRepository::saveRequest(
    MarketplaceRequestInput input, std::optional<std::string> requestId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> sending = remote_->saveRequest(std::move(input), std::move(requestId));
    const Json answer = co_await std::move(sending);
    // As with listings, the service's version of the request is what gets stored.
    QCoro::Task<void> storing = local_->upsertRequest(answer);
    co_await std::move(storing);
    co_return MarketplaceRequestRecord::fromApi(answer);
}

QCoro::Task<MarketplaceOfferRecord> MarketplaceRepository::createOffer(MarketplaceOfferInput input,
                                                                       std::string draftTitle) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    Json answer;
    // co_await is not allowed inside a catch handler, so the failure is kept here and dealt with
    // after the handler, where the draft can be saved.
    std::exception_ptr failure;
    try {
        // The input is copied rather than moved because the draft below may still need it.
        QCoro::Task<Json> sending = remote_->createOffer(input);
        answer = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (keepsDraft(failure)) {
            // The draft is tied to the listing if the offer names one, otherwise to the request:
            // listing "l1" gives "l1", only request "r7" gives "r7".
            QCoro::Task<MarketplaceDraftRecord> saving =
                local_->saveDraft(input.toPayload(), input.listingId ? input.listingId : input.requestId,
                                  std::move(draftTitle), kMarketplaceOfferDraft);
            co_await std::move(saving);
        }
        // A saved draft does not count as success; the caller still gets the failure of the send.
        std::rethrow_exception(failure);
    }
    // The service holds the offer now: a failure to store it here must not read as a refused offer.
    try {
        QCoro::Task<void> storing = local_->upsertOffer(answer);
        co_await std::move(storing);
        // Only the thread itself is stored here; messages it may carry are not read.
        if (const Json* thread = objectMember(answer, "thread")) {
            QCoro::Task<void> storingThread = local_->upsertThread(*thread);
            co_await std::move(storingThread);
        }
    } catch (...) {
        // Logging awaits nothing, so it may stay inside the handler.
        warnAfterAcceptedSend("marketplace_offer_store_failed", json_api::text(answer, "id"),
                              std::current_exception());
    }
    // Built from the answer and not from the snapshot, so the offer can be returned even when
    // storing it failed.
    co_return MarketplaceOfferRecord::fromApi(answer);
}

QCoro::Task<MarketplaceOfferRecord> MarketplaceRepository::respondOffer(std::string decision,
                                                                        std::string offerId,
                                                                        std::string responseNote) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // A failed response leaves no draft, unlike a failed new offer; the failure goes straight to
    // the caller.
    QCoro::Task<Json> sending =
        remote_->respondOffer(std::move(decision), std::move(offerId), std::move(responseNote));
    const Json answer = co_await std::move(sending);
    QCoro::Task<void> storing = local_->upsertOffer(answer);
    co_await std::move(storing);
    if (const Json* thread = objectMember(answer, "thread")) {
        // Passing false keeps the stored messages when the thread inside the offer lists none.
        QCoro::Task<void> storingThread = storeThreadAndMessages(*thread, false);
        co_await std::move(storingThread);
    }
    // An order is stored only when the answer holds one as an object; a null or missing order is
    // skipped.
    if (const Json* order = objectMember(answer, "order")) {
        QCoro::Task<void> storingOrder = local_->upsertOrder(*order);
        co_await std::move(storingOrder);
    }
    co_return MarketplaceOfferRecord::fromApi(answer);
}

QCoro::Task<MarketplaceOrderRecord> MarketplaceRepository::initiateOrder(std::string listingId,
                                                                         std::string unitCode,
                                                                         std::optional<std::string> unitName,
                                                                         double quantity) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> sending =
        remote_->initiateOrder(std::move(listingId), std::move(unitCode), std::move(unitName), quantity);
    const Json answer = co_await std::move(sending);
    // The order is stored first, then the thread and listing that came with it, if any. A failure
    // in one step stops the later ones and reaches the caller.
    QCoro::Task<void> storing = local_->upsertOrder(answer);
    co_await std::move(storing);
    if (const Json* thread = objectMember(answer, "thread")) {
        QCoro::Task<void> storingThread = local_->upsertThread(*thread);
        co_await std::move(storingThread);
    }
    // The answer's copy of the listing replaces the stored one, so the snapshot shows it as the
    // service reported it with the order.
    if (const Json* listing = objectMember(answer, "listing")) {
        QCoro::Task<void> storingListing = local_->upsertListing(*listing);
        co_await std::move(storingListing);
    }
    co_return MarketplaceOrderRecord::fromApi(answer);
}

QCoro::Task<MarketplaceThreadRecord> MarketplaceRepository::resolveThread(MarketplaceThreadContext context) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> sending = remote_->resolveThread(std::move(context));
    const Json answer = co_await std::move(sending);
    // The thread may be an existing one, so an answer without messages must not clear those
    // already stored. No id is passed because it is known only from the answer.
    QCoro::Task<void> storing = storeThreadAndMessages(answer, false);
    co_await std::move(storing);
    co_return MarketplaceThreadRecord::fromApi(answer);
}

QCoro::Task<void> MarketplaceRepository::sendMessage(std::string body, std::string threadId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    Json answer;
    // Kept for use after the handler, as in createOffer, since saving the draft needs a co_await.
    std::exception_ptr failure;
    try {
        // Both arguments are copied: the draft needs them after a failure, and the thread id is
        // also needed for the refresh after success.
        QCoro::Task<Json> sending = remote_->sendMessage(body, threadId);
        answer = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (keepsDraft(failure)) {
            // The thread id appears twice: in the payload, for sending again, and as the object
            // the draft is tied to.
            QCoro::Task<MarketplaceDraftRecord> saving = local_->saveDraft(
                messageDraftPayload(threadId, body), threadId, "Draft reply", kMarketplaceMessageDraft);
            co_await std::move(saving);
        }
        std::rethrow_exception(failure);
    }
    // The service has the message: what follows only brings the snapshot up to date.
    try {
        // The message is stored before the thread is fetched, so it is already in the snapshot if
        // that fetch fails.
        QCoro::Task<void> storing = local_->upsertMessage(answer, threadId);
        co_await std::move(storing);
        QCoro::Task<Json> fetching = remote_->fetchThread(threadId);
        const Json thread = co_await std::move(fetching);
        // This is the whole thread, so its message list replaces the stored one even when empty,
        // under the id the message was sent to.
        QCoro::Task<void> storingThread = storeThreadAndMessages(thread, true, threadId);
        co_await std::move(storingThread);
    } catch (...) {
        // Any of the three steps may have failed. The call still ends normally, because an error
        // here would invite the user to send the same message twice.
        warnAfterAcceptedSend("marketplace_thread_refresh_failed", threadId, std::current_exception());
    }
}

// ---- one object

QCoro::Task<MarketplaceMerchantProfileRecord> MarketplaceRepository::merchantById(
    std::string merchantProfileId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // Asks the service every time and does not fall back on the stored row when that fails; the
    // other single-object reads below work the same way.
    QCoro::Task<Json> fetching = remote_->fetchMerchant(std::move(merchantProfileId));
    const Json answer = co_await std::move(fetching);
    QCoro::Task<void> storing = local_->upsertMerchant(answer);
    co_await std::move(storing);
    co_return MarketplaceMerchantProfileRecord::fromApi(answer);
}

QCoro::Task<MarketplaceListingRecord> MarketplaceRepository::listingById(std::string listingId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> fetching = remote_->fetchListing(std::move(listingId));
    const Json answer = co_await std::move(fetching);
    // Stored before it is returned, so the next list read already works with the fresh version.
    QCoro::Task<void> storing = local_->upsertListing(answer);
    co_await std::move(storing);
    co_return MarketplaceListingRecord::fromApi(answer);
}

QCoro::Task<MarketplaceRequestRecord> MarketplaceRepository::requestById(std::string requestId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> fetching = remote_->fetchRequest(std::move(requestId));
    const Json answer = co_await std::move(fetching);
    QCoro::Task<void> storing = local_->upsertRequest(answer);
    co_await std::move(storing);
    co_return MarketplaceRequestRecord::fromApi(answer);
}

QCoro::Task<MarketplaceOfferRecord> MarketplaceRepository::offerById(std::string offerId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> fetching = remote_->fetchOffer(std::move(offerId));
    const Json answer = co_await std::move(fetching);
    QCoro::Task<void> storing = local_->upsertOffer(answer);
    co_await std::move(storing);
    // Stores the thread without its messages, whereas respondOffer also takes over any messages
    // that come along.
    if (const Json* thread = objectMember(answer, "thread")) {
        QCoro::Task<void> storingThread = local_->upsertThread(*thread);
        co_await std::move(storingThread);
    }
    if (const Json* order = objectMember(answer, "order")) {
        QCoro::Task<void> storingOrder = local_->upsertOrder(*order);
        co_await std::move(storingOrder);
    }
    co_return MarketplaceOfferRecord::fromApi(answer);
}

QCoro::Task<MarketplaceOrderRecord> MarketplaceRepository::orderById(std::string orderId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    QCoro::Task<Json> fetching = remote_->fetchOrder(std::move(orderId));
    const Json answer = co_await std::move(fetching);
    QCoro::Task<void> storing = local_->upsertOrder(answer);
    co_await std::move(storing);
    co_return MarketplaceOrderRecord::fromApi(answer);
}

QCoro::Task<MarketplaceThreadRecord> MarketplaceRepository::threadById(std::string threadId) {
    QCoro::Task<void> following = followCurrentScope();
    co_await std::move(following);
    // The id is copied because it is needed again for storing the messages.
    QCoro::Task<Json> fetching = remote_->fetchThread(threadId);
    const Json answer = co_await std::move(fetching);
    // A full fetch is authoritative: an empty or missing message list clears the stored messages
    // of this thread.
    QCoro::Task<void> storing = storeThreadAndMessages(answer, true, threadId);
    co_await std::move(storing);
    co_return MarketplaceThreadRecord::fromApi(answer);
}

}  // namespace nelvo
