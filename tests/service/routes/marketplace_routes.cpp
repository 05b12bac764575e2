/*
 * Installs the marketplace routes on the fake service and answers them from Json kept in its
 * state, so a write made through one route shows up in later reads through the others. Each
 * handler is wrapped by delayed and first asks refusal whether to answer an error; only then does
 * it fetch the tenant's market, seeding it on first use, and read or change it in place. Profiles,
 * orders and threads are embedded in other objects as copies, so a later change to the original
 * does not reach them. New ids come from one counter per tenant, shared by the different kinds of
 * object. Helpers hand out pointers and references into the stored arrays, which hold only until
 * that array grows.
 */
#include "fake_auth_session.h"
#include "fake_service.h"

#include <QString>

#include <algorithm>
#include <string>

// The marketplace, per tenant (the "X-Tenant-Code" header) in state()["marketplace"]["tenants"][code]:
// "profile" (the tenant's own merchant profile), "merchants", "listings", "requests", "offers",
// "threads" (each with its "messages") and "orders", as the service answers them. ACME is seeded with
// its own profile, two other merchants and a little trade between them; other tenants start with an
// empty profile and empty lists. Lists are paged by "per_page" (15 unless given) and "page", with
// "current_page" and "last_page" in "meta"; single objects and writes answer under "data".
// state()["marketplace"]["fail"] holds per-route switches by route name ("profile", "profile_update",
// "merchants", "merchant", "listings", "listing", "listing_save", "requests", "request",
// "request_save", "offers", "offer", "offer_create", "offer_respond", "threads", "thread",
// "thread_resolve", "message_send", "orders", "order", "order_initiate"): {"status", "message"}
// answers that error until a test removes it; a status of 0 drops the connection unanswered.
// state()["marketplace"]["delay"] holds per-route delays in milliseconds by the same names.
// Every route answers 401 without a bearer token and a tenant code.

namespace nelvo::test {
namespace {

// Shared by ACME's seeded profile, the target of offer off-1 and the buyer of order ord-1, so that
// the three stay linked by one id.
constexpr char kAcmeProfile[] = "mp-acme";

// The arguments cover what differs between the seeded merchants; the rest is the same for each.
// The two counts are constants of 0 and are not worked out from the listings or requests a
// merchant has.
Json profile(const char* id, const char* storeId, const char* storeName, const char* displayName,
             const char* city, const char* businessType, const char* salesModel) {
    return {{"id", id},
            {"store_id", storeId},
            {"store_name", storeName},
            {"display_name", displayName},
            {"short_description", std::string(displayName) + " trades on the marketplace."},
            {"business_type", businessType},
            {"category_focus", Json::array({"Groceries", "Beverages"})},
            {"city", city},
            {"area", nullptr},
            {"location_text", nullptr},
            {"sales_model", salesModel},
            {"visibility", "public"},
            {"show_contact_details", true},
            {"is_active", true},
            {"listings_count", 0},
            {"requests_count", 0}};
}

// The owner is embedded whole, and its id and city are also copied into the listing's own fields.
// Both must be present in the owner, because operator[] on a const Json does not supply a missing
// key. The single price is set and the price range left null.
Json listing(const char* id, const Json& owner, const char* title, const char* product, const char* category,
             double quantity, double price, bool direct, const char* updatedAt) {
    return {{"id", id},
            {"merchant_profile_id", owner["id"]},
            {"store_product_id", nullptr},
            {"title", title},
            {"description", std::string(title) + ", ready to ship."},
            {"category_name", category},
            {"product_name", product},
            {"quantity_available", quantity},
            {"unit_code", "bag"},
            {"unit_name", "Bag"},
            {"price_amount", price},
            {"price_min_amount", nullptr},
            {"price_max_amount", nullptr},
            {"currency_code", "MWK"},
            {"location_text", owner["city"]},
            {"visibility", "public"},
            {"status", "active"},
            {"is_direct_purchase_enabled", direct},
            {"is_negotiable", true},
            {"updated_at", updatedAt},
            {"merchant_profile", owner}};
}

// Built like a listing, from an owner that must hold an id and a city. Requests share the field
// merchant_profile_id with listings, which is what lets installCatalogueKind serve both kinds with
// the same code.
Json request(const char* id, const Json& owner, const char* title, const char* product, double quantity,
             const char* urgency) {
    return {{"id", id},
            {"merchant_profile_id", owner["id"]},
            {"product_reference_id", nullptr},
            {"title", title},
            {"description", nullptr},
            {"category_name", "Groceries"},
            {"product_name", product},
            {"quantity_requested", quantity},
            {"unit_code", "bag"},
            {"unit_name", "Bag"},
            {"target_price_amount", 30000},
            {"currency_code", "MWK"},
            {"desired_location_text", owner["city"]},
            {"urgency", urgency},
            {"visibility", "public"},
            {"status", "active"},
            {"is_negotiable", true},
            {"is_quote_requested", true},
            {"merchant_profile", owner}};
}

// The sender must already hold an id and a display_name, since both are read from a const Json.
// The name is copied, so renaming the profile later leaves older messages with the name they were
// sent under.
Json message(const std::string& id, const std::string& threadId, const Json& sender, const std::string& body,
             const char* createdAt) {
    return {{"id", id},
            {"thread_id", threadId},
            {"sender_profile_id", sender["id"]},
            {"sender_name", sender["display_name"]},
            {"message_type", "text"},
            {"body", body},
            {"status", "sent"},
            {"created_at", createdAt}};
}

// A new thread has no preview, no last time and an empty message list; addMessage fills these in.
// The list is an explicit empty array so that a thread without messages answers [] and not null.
// The unread count starts at 0 and no route here changes it.
Json thread(const std::string& id, const char* contextType, const std::string& contextId,
            const Json& initiator, const Json& recipient, const std::string& subject) {
    return {{"id", id},
            {"context_type", contextType},
            {"context_id", contextId},
            {"subject", subject},
            {"status", "open"},
            {"last_message_preview", nullptr},
            {"last_message_at", nullptr},
            {"unread_count", 0},
            {"initiator_profile", initiator},
            {"recipient_profile", recipient},
            {"messages", Json::array()}};
}

// Use this to append to a thread, as it keeps the preview and the last time in step with the
// newest message.
void addMessage(Json& t, Json m) {
    t["last_message_preview"] = m["body"];
    t["last_message_at"] = m["created_at"];
    // The move has to come last: the two lines above still read the body and the time out of m.
    t["messages"].push_back(std::move(m));
}

// Builds ACME's market from three profiles that are copied into the objects that mention them. The
// ids used as references, such as req-acme-1 in the thread and the offer, must match the objects
// created here, since the routes look things up by these strings.
Json seededAcme() {
    const Json acme = profile(kAcmeProfile, "store-acme-main", "Acme Main Store", "Acme Stores", "Blantyre",
                              "retailer", "retailer");
    const Json lilongwe = profile("mp-lilongwe", "store-lilongwe", "Lilongwe Wholesale", "Lilongwe Wholesale",
                                  "Lilongwe", "wholesaler", "wholesaler");
    const Json zomba =
        profile("mp-zomba", "store-zomba", "Zomba Market", "Zomba Growers", "Zomba", "farmer", "mixed");
    Json listings = Json::array({
        listing("lst-acme-1", acme, "Sugar 50 kg bags", "Sugar", "Groceries", 40, 52000, false,
                "2025-11-03T08:00:00Z"),
        listing("lst-lil-1", lilongwe, "Maize flour, bulk", "Maize flour", "Groceries", 300, 28500, true,
                "2025-11-04T08:00:00Z"),
        listing("lst-zom-1", zomba, "Fresh tomatoes", "Tomatoes", "Produce", 120, 9000, true,
                "2025-11-05T08:00:00Z"),
    });
    Json requests = Json::array({
        request("req-acme-1", acme, "Rice wanted weekly", "Rice", 60, "high"),
        request("req-lil-1", lilongwe, "Cooking oil, 20 l", "Cooking oil", 25, "standard"),
    });
    // threadFor finds a thread by its context type and context id, so asking for the thread of
    // request req-acme-1 returns this chat with its two messages and creates nothing.
    Json chat = thread("thr-1", "request", "req-acme-1", lilongwe, acme, "Rice wanted weekly");
    addMessage(chat, message("msg-1", "thr-1", lilongwe, "We can deliver 60 bags on Mondays.",
                             "2025-11-06T09:00:00Z"));
    addMessage(chat, message("msg-2", "thr-1", acme, "Please send your best price.", "2025-11-06T09:30:00Z"));
    // The source is mp-lilongwe and not ACME's own profile, so the offers route lists this one
    // under "received" and leaves it out under "sent".
    Json offers = Json::array({{{"id", "off-1"},
                                {"source_profile_id", "mp-lilongwe"},
                                {"target_profile_id", kAcmeProfile},
                                {"target_type", "request"},
                                {"listing_id", nullptr},
                                {"request_id", "req-acme-1"},
                                {"title", "Rice wanted weekly"},
                                {"offered_quantity", 60},
                                {"unit_code", "bag"},
                                {"offered_price_amount", 31000},
                                {"currency_code", "MWK"},
                                {"notes", "Delivery included."},
                                {"status", "pending"},
                                {"source_profile", lilongwe},
                                {"target_profile", acme}}});
    Json orders = Json::array({{{"id", "ord-1"},
                                {"order_number", "MKT-0001"},
                                {"buyer_profile_id", kAcmeProfile},
                                {"seller_profile_id", "mp-zomba"},
                                {"title", "Fresh tomatoes"},
                                {"currency_code", "MWK"},
                                {"total_amount", 90000},
                                {"status", "initiated"},
                                {"settlement_status", "pending"},
                                {"buyer_profile", acme},
                                {"seller_profile", zomba}}});
    // ACME's own profile is held twice, as "profile" and as an entry in "merchants", under the
    // same id. The profile update relies on that id to replace the entry. Generated ids start at
    // 100, clear of the seeded ones such as off-1 and thr-1.
    return {{"profile", acme},      {"merchants", Json::array({acme, lilongwe, zomba})},
            {"listings", listings}, {"requests", requests},
            {"offers", offers},     {"threads", Json::array({chat})},
            {"orders", orders},     {"next_id", 100}};
}

// Returns the marketplace state and fills in what is missing, piece by piece. Each piece is
// checked separately because a test may have written one of them, for example "fail", before the
// first request arrives.
Json& marketRoot(FakeService& s) {
    Json& root = s.state()["marketplace"];
    if (!root.is_object()) {
        root = Json::object();
    }
    // A test may switch failures on before the first request seeds the tenants.
    if (!root["tenants"].is_object()) {
        // Seeding happens only while "tenants" is not an object. A test that writes its own
        // "tenants" object first therefore gets no ACME seed, and later calls do not overwrite
        // what tests or routes have changed.
        root["tenants"] = Json::object();
        root["tenants"]["ACME"] = seededAcme();
    }
    if (!root["fail"].is_object()) {
        root["fail"] = Json::object();
    }
    // Only a missing value is filled in here; a value of another type is left as it is, which is
    // why delayed checks for an object before searching it.
    if (!root.contains("delay")) {
        root["delay"] = Json::object();
    }
    return root;
}

// Call this after refusal has passed, because looking up a tenant code creates an entry for it in
// the state. The reference points into the stored state, so changes made through it last for later
// requests.
Json& tenantMarket(const FakeRequest& r, FakeService& s) {
    Json& t = marketRoot(s)["tenants"][r.header("X-Tenant-Code").toStdString()];
    if (!t.is_object()) {
        // A tenant seen for the first time gets a market of its own with its own counter, so two
        // tenants can both hand out an id such as mp-100 without sharing data.
        t = {{"profile", Json::object()}, {"merchants", Json::array()},
             {"listings", Json::array()}, {"requests", Json::array()},
             {"offers", Json::array()},   {"threads", Json::array()},
             {"orders", Json::array()},   {"next_id", 100}};
    }
    return t;
}

// Decides whether a route answers an error before it does its work. Handlers call it first, so a
// refused write leaves the lists and the id counter as they were. An empty result means the
// handler may go on.
std::optional<FakeResponse> refusal(const FakeRequest& r, FakeService& s, const char* route) {
    // The check of the call itself comes before the test's switches, so a call without credentials
    // gets that refusal even when the route is also set to fail.
    if (auto refused = fakeTenantCallRefusal(r)) {
        return refused;
    }
    const Json& fail = marketRoot(s)["fail"];
    const auto found = fail.find(route);
    // A switch that is not an object counts as off, so a test can turn one off by setting it to
    // null as well as by removing it.
    if (found == fail.end() || !found->is_object()) {
        return std::nullopt;
    }
    // Both fields are optional: an empty object answers 500 with "Server error.", and {"status":
    // 403} answers 403 with that same message.
    const int status = found->value("status", 500);
    if (status == 0) {
        return FakeResponse::dropped();
    }
    return FakeResponse::json(status, {{"message", found->value("message", std::string("Server error."))}});
}

// The route's answer, sent after the delay of state()["marketplace"]["delay"][route] in milliseconds
// when a test set one: refusals wait too.
FakeHandler delayed(const char* route, FakeHandler handler) {
    // The route name is captured as a bare pointer, so it must outlive the handler; the callers
    // pass string literals. The same holds for the names captured in installCatalogueKind.
    return [route, handler = std::move(handler)](const FakeRequest& r, FakeService& s) {
        // The handler runs in full before the delay is looked up, so a write is already in the
        // state while its answer is still waiting to be sent.
        FakeResponse answer = handler(r, s);
        const Json& delays = marketRoot(s)["delay"];
        if (delays.is_object()) {
            const auto found = delays.find(route);
            // Only whole numbers count: 250 delays the answer by 250 milliseconds, while 250.0 or
            // "250" is ignored.
            if (found != delays.end() && found->is_number_integer()) {
                answer.after(found->get<int>());
            }
        }
        return answer;
    };
}

std::string param(const FakeRequest& r) {
    return r.params.value(QStringLiteral("id")).toStdString();
}

// Returns a pointer into the list so that callers can change the item in place, or null when no id
// matches. The pointer must not be used after something is added to the same list, since the array
// may move its items.
Json* findById(Json& list, const std::string& id) {
    for (Json& item : list) {
        // Comparing as Json values lets an item with a missing, null or numeric id simply fail to
        // match, where reading it as a string would throw for the wrong type.
        if (item.value("id", Json(nullptr)) == Json(id)) {
            return &item;
        }
    }
    return nullptr;
}

FakeResponse notFound() {
    return FakeResponse::json(404, Json{{"message", "Not found."}});
}

// Gives the fallback for a missing, unreadable, zero or negative value. paged depends on the
// result being at least 1: it subtracts one from the page and divides by the page size.
int intQuery(const FakeRequest& r, const char* key, int fallback) {
    bool ok = false;
    const int value = r.query.queryItemValue(QString::fromLatin1(key)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Cuts one page out of a list that is already filtered, so the totals in "meta" describe the
// filtered list. A page past the end answers an empty "data" and still reports the page number
// that was asked for.
FakeResponse paged(const FakeRequest& r, const Json& all) {
    const int perPage = intQuery(r, "per_page", 15);
    const int page = intQuery(r, "page", 1);
    Json data = Json::array();
    // The page number counts from 1: page 3 with 15 per page starts at index 30.
    const std::size_t from = std::size_t(page - 1) * std::size_t(perPage);
    for (std::size_t i = from; i < all.size() && i < from + std::size_t(perPage); ++i) {
        data.push_back(all[i]);
    }
    // Division rounded up: 31 items at 15 per page give (31 + 14) / 15 = 3 pages. An empty list
    // gives 0, which is raised to 1 so that the last page is never below the first.
    const int last = std::max(1, int((all.size() + std::size_t(perPage) - 1) / std::size_t(perPage)));
    return FakeResponse::ok(
        {{"data", data},
         {"meta",
          {{"total", all.size()}, {"per_page", perPage}, {"current_page", page}, {"last_page", last}}}});
}

// The counter is shared by the prefixes, so numbers do not run on within one kind: an offer that
// gets off-100 and opens a new thread is followed by thr-101.
std::string nextId(Json& t, const char* prefix) {
    const int next = t.value("next_id", 100);
    t["next_id"] = next + 1;
    return std::string(prefix) + "-" + std::to_string(next);
}

// Gives an empty string while the tenant has no profile id yet, as is the case for a new tenant
// before its first profile update.
std::string ownId(Json& t) {
    const Json& profile = t["profile"];
    return profile.is_object() ? profile.value("id", std::string()) : std::string();
}

// Only the exact text "true" counts; "1" or "True" leaves the list unfiltered.
bool isMine(const FakeRequest& r) {
    return r.query.queryItemValue(QStringLiteral("mine")) == QStringLiteral("true");
}

// A list route, a single read and the create and update of one kind of object.
void installCatalogueKind(FakeService& s, const QString& base, const char* key, const char* listRoute,
                          const char* oneRoute, const char* saveRoute) {
    // The key names the list in the tenant's market and also serves as the id prefix, so a created
    // listing gets an id such as listings-100, unlike the seeded lst- ids.
    s.route("GET", base, delayed(listRoute, [key, listRoute](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, listRoute)) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                if (!isMine(r)) {
                    return paged(r, t[key]);
                }
                // The filtered items are copied into a new array before paging, so that the page
                // limits and the totals count only the tenant's own objects.
                Json mine = Json::array();
                for (const Json& item : t[key]) {
                    if (item.value("merchant_profile_id", std::string()) == ownId(t)) {
                        mine.push_back(item);
                    }
                }
                return paged(r, mine);
            }));
    s.route("GET", base + "/:id", delayed(oneRoute, [key, oneRoute](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, oneRoute)) {
                    return *refused;
                }
                Json* found = findById(tenantMarket(r, s)[key], param(r));
                return found ? FakeResponse::ok({{"data", *found}}) : notFound();
            }));
    // Shared by create and update: a null pointer means create. For an update the pointer leads
    // into the stored list, and it stays valid because this path adds nothing to that list.
    const auto save = [key](const FakeRequest& r, FakeService& s, Json* existing) {
        Json& t = tenantMarket(r, s);
        const Json body = r.json();
        // The title is required on updates too, so a partial update has to send it again even when
        // it does not change.
        if (!body.is_object() || !body.value("title", Json(nullptr)).is_string()) {
            return FakeResponse::json(422, {{"message", "The given data was invalid."},
                                            {"errors", {{"title", {"The title field is required."}}}}});
        }
        // An update starts from a copy of the stored object, so fields the body leaves out keep
        // their values.
        Json object = existing ? *existing : Json::object();
        if (!existing) {
            object["id"] = nextId(t, key);
            object["status"] = "active";
        }
        // The defaults are set before this merge, so a status in the body replaces "active".
        // Fields this service does not know are stored and answered back unchanged.
        for (auto it = body.begin(); it != body.end(); ++it) {
            object[it.key()] = it.value();
        }
        // The owner is written after the merge, so the tenant's own profile wins over an owner
        // sent in the body.
        object["merchant_profile_id"] = ownId(t);
        object["merchant_profile"] = t["profile"];
        if (existing) {
            *existing = object;
            return FakeResponse::ok({{"data", object}});
        }
        t[key].push_back(object);
        return FakeResponse::json(201, {{"data", object}});
    };
    s.route("POST", base, delayed(saveRoute, [save, saveRoute](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, saveRoute)) {
                    return *refused;
                }
                return save(r, s, nullptr);
            }));
    s.route("PUT", base + "/:id",
            delayed(saveRoute, [key, save, saveRoute](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, saveRoute)) {
                    return *refused;
                }
                // The search comes before save, so an unknown id answers 404 even when the body is
                // invalid as well.
                Json* found = findById(tenantMarket(r, s)[key], param(r));
                return found ? save(r, s, found) : notFound();
            }));
}

// Takes the thread by value and removes the messages from that copy, so the stored thread keeps
// them.
Json withoutMessages(Json t) {
    t.erase("messages");
    return t;
}

// Returns a copy, or an empty object when the id is unknown, so an embedded profile is {} and not
// null.
Json merchantOf(Json& t, const std::string& id) {
    Json* found = findById(t["merchants"], id);
    return found ? *found : Json::object();
}

// The thread of a context, created with the own profile as its initiator when there is none.
Json& threadFor(Json& t, const char* contextType, const std::string& contextId, const std::string& otherId,
                const std::string& subject) {
    // Only the context type and id decide the match; the other merchant and the subject are used
    // just when a new thread is created. Two offers on the same listing therefore share one
    // thread, with the subject it was first given.
    for (Json& existing : t["threads"]) {
        if (existing.value("context_type", std::string()) == contextType &&
            existing.value("context_id", std::string()) == contextId) {
            return existing;
        }
    }
    const std::string id = nextId(t, "thr");
    t["threads"].push_back(thread(id, contextType, contextId, t["profile"], merchantOf(t, otherId), subject));
    // The reference leads into the thread list and must not be kept across another call that may
    // add a thread.
    return t["threads"].back();
}

void install(FakeService& s) {
    s.route("GET", "/marketplace/profile", delayed("profile", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "profile")) {
                    return *refused;
                }
                return FakeResponse::ok({{"data", tenantMarket(r, s)["profile"]}});
            }));
    s.route("PUT", "/marketplace/profile",
            delayed("profile_update", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "profile_update")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                const Json body = r.json();
                if (!body.is_object()) {
                    return FakeResponse::json(422, Json{{"message", "The given data was invalid."}});
                }
                Json updated = t["profile"];
                // A tenant without a profile gets its id on the first update, mp-100 if nothing
                // else has used the counter. Later updates keep the id they find.
                if (!updated.contains("id")) {
                    updated["id"] = nextId(t, "mp");
                }
                for (auto it = body.begin(); it != body.end(); ++it) {
                    updated[it.key()] = it.value();
                }
                t["profile"] = updated;
                // The merchant list holds its own copy of the profile, so it is brought up to date
                // here: replaced where the id is already listed, added otherwise. Copies inside
                // existing listings, offers and threads keep the old values.
                if (Json* listed = findById(t["merchants"], updated["id"].get<std::string>())) {
                    *listed = updated;
                } else {
                    t["merchants"].push_back(updated);
                }
                return FakeResponse::ok({{"data", updated}});
            }));
    s.route("GET", "/marketplace/merchants", delayed("merchants", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "merchants")) {
                    return *refused;
                }
                return paged(r, tenantMarket(r, s)["merchants"]);
            }));
    s.route("GET", "/marketplace/merchants/:id",
            delayed("merchant", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "merchant")) {
                    return *refused;
                }
                Json* found = findById(tenantMarket(r, s)["merchants"], param(r));
                return found ? FakeResponse::ok({{"data", *found}}) : notFound();
            }));
    installCatalogueKind(s, QStringLiteral("/marketplace/listings"), "listings", "listings", "listing",
                         "listing_save");
    installCatalogueKind(s, QStringLiteral("/marketplace/requests"), "requests", "requests", "request",
                         "request_save");

    s.route("GET", "/marketplace/offers", delayed("offers", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "offers")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                const std::string direction =
                    r.query.queryItemValue(QStringLiteral("direction")).toStdString();
                Json found = Json::array();
                for (const Json& offer : t["offers"]) {
                    const bool sent = offer.value("source_profile_id", std::string()) == ownId(t);
                    // Without a direction, or with "all", nothing is filtered out. "sent" keeps
                    // offers whose source is the own profile, and other words, "received" among
                    // them, keep the rest.
                    if (direction.empty() || direction == "all" || (direction == "sent") == sent) {
                        found.push_back(offer);
                    }
                }
                return paged(r, found);
            }));
    s.route("GET", "/marketplace/offers/:id", delayed("offer", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "offer")) {
                    return *refused;
                }
                Json* found = findById(tenantMarket(r, s)["offers"], param(r));
                return found ? FakeResponse::ok({{"data", *found}}) : notFound();
            }));
    s.route(
        "POST", "/marketplace/offers", delayed("offer_create", [](const FakeRequest& r, FakeService& s) {
            if (auto refused = refusal(r, s, "offer_create")) {
                return *refused;
            }
            Json& t = tenantMarket(r, s);
            const Json body = r.json();
            // The body is tested first because value() throws when it is called on Json that is
            // not an object.
            const Json listingId = body.is_object() ? body.value("listing_id", Json(nullptr)) : Json(nullptr);
            const Json requestId = body.is_object() ? body.value("request_id", Json(nullptr)) : Json(nullptr);
            const bool onListing = listingId.is_string();
            // The listing takes precedence: when listing_id is a string, request_id is not looked
            // at, even if no such listing exists. With neither id given as a string there is no
            // target and the answer is 422.
            Json* target = onListing               ? findById(t["listings"], listingId.get<std::string>())
                           : requestId.is_string() ? findById(t["requests"], requestId.get<std::string>())
                                                   : nullptr;
            if (!target) {
                return FakeResponse::json(422,
                                          {{"message", "The given data was invalid."},
                                           {"errors", {{"listing_id", {"Choose a listing or a request."}}}}});
            }
            const std::string targetId = (*target)["id"].get<std::string>();
            const std::string targetOwner = target->value("merchant_profile_id", std::string());
            const std::string title = target->value("title", std::string());
            // The offer starts as a copy of the body, so quantity, price and notes are kept as
            // sent. The id, the two parties and the status are written afterwards and replace what
            // the body may hold for them.
            Json offer = body;
            offer["id"] = nextId(t, "off");
            offer["source_profile_id"] = ownId(t);
            offer["target_profile_id"] = targetOwner;
            offer["target_type"] = onListing ? "listing" : "request";
            offer["status"] = "pending";
            // A title from the body is kept; otherwise the offer takes the title of the listing or
            // request it is made on.
            if (!offer.value("title", Json(nullptr)).is_string()) {
                offer["title"] = title;
            }
            offer["source_profile"] = t["profile"];
            offer["target_profile"] = merchantOf(t, targetOwner);
            // An offer on a listing or request that already has a thread joins it. The thread is
            // stored with the offer as a snapshot without messages, so messages sent later are
            // found only through the thread routes.
            offer["thread"] = withoutMessages(
                threadFor(t, onListing ? "listing" : "request", targetId, targetOwner, title));
            t["offers"].push_back(offer);
            return FakeResponse::json(201, {{"data", offer}});
        }));
    s.route("POST", "/marketplace/offers/:id/respond",
            delayed("offer_respond", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "offer_respond")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                Json* offer = findById(t["offers"], param(r));
                if (!offer) {
                    return notFound();
                }
                const Json body = r.json();
                const std::string decision =
                    body.is_object() ? body.value("decision", std::string()) : std::string();
                // The decision is checked before the offer is touched, so an invalid one leaves
                // the status as it was.
                if (decision != "accepted" && decision != "rejected") {
                    return FakeResponse::json(422,
                                              {{"message", "The given data was invalid."},
                                               {"errors", {{"decision", {"The decision is invalid."}}}}});
                }
                (*offer)["status"] = decision;
                // The check is needed because operator[] on a const Json must not be used with a
                // missing key. By now the body is known to be an object, since a valid decision
                // was read from it.
                if (body.contains("response_note")) {
                    (*offer)["response_note"] = body["response_note"];
                }
                if (decision == "accepted") {
                    // Accepting the seeded off-1 gives a total of 60 * 31000 = 1860000. The number
                    // is the count of orders plus one without padding, so with one seeded order
                    // the next is MKT-2. A missing quantity or price counts as 0 and makes the
                    // total 0.
                    Json order = {{"id", nextId(t, "ord")},
                                  {"order_number", "MKT-" + std::to_string(t["orders"].size() + 1)},
                                  {"buyer_profile_id", (*offer)["target_profile_id"]},
                                  {"seller_profile_id", (*offer)["source_profile_id"]},
                                  {"title", (*offer)["title"]},
                                  {"currency_code", offer->value("currency_code", Json("MWK"))},
                                  {"total_amount", offer->value("offered_quantity", 0.0) *
                                                       offer->value("offered_price_amount", 0.0)},
                                  {"status", "initiated"},
                                  {"settlement_status", "pending"}};
                    // The order is stored in the tenant's list and copied into the offer, so the
                    // answer shows it at once and the orders routes find it as well.
                    t["orders"].push_back(order);
                    (*offer)["order"] = order;
                }
                return FakeResponse::ok({{"data", *offer}});
            }));

    s.route("GET", "/marketplace/threads", delayed("threads", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "threads")) {
                    return *refused;
                }
                Json listed = Json::array();
                for (const Json& t : tenantMarket(r, s)["threads"]) {
                    // The list answers threads without their messages; the single read below is
                    // the one that includes them.
                    listed.push_back(withoutMessages(t));
                }
                return paged(r, listed);
            }));
    s.route("GET", "/marketplace/threads/:id", delayed("thread", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "thread")) {
                    return *refused;
                }
                Json* found = findById(tenantMarket(r, s)["threads"], param(r));
                return found ? FakeResponse::ok({{"data", *found}}) : notFound();
            }));
    s.route("POST", "/marketplace/threads",
            delayed("thread_resolve", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "thread_resolve")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                const Json body = r.json();
                // Gives an empty string for a missing field or a body that is not an object, so
                // the checks below need only test for empty text.
                const auto textOf = [&](const char* key) {
                    return body.is_object() ? body.value(key, std::string()) : std::string();
                };
                // The first kind with an id in the body decides, in this order, and the rest are
                // ignored. The kind is used three ways: with "_id" as the body field, with "s" as
                // the name of the list, and as the context type of the thread.
                for (const char* kind : {"listing", "request", "offer", "order"}) {
                    const std::string id = textOf((std::string(kind) + "_id").c_str());
                    if (id.empty()) {
                        continue;
                    }
                    Json* context = findById(t[std::string(kind) + "s"], id);
                    if (!context) {
                        return notFound();
                    }
                    // The other merchant sits under a different field in each kind:
                    // merchant_profile_id in listings and requests, source_profile_id in offers,
                    // seller_profile_id in orders. The fields are tried in that order until one is
                    // found.
                    std::string other = context->value("merchant_profile_id", std::string());
                    if (other.empty()) {
                        other = context->value("source_profile_id",
                                               context->value("seller_profile_id", std::string()));
                    }
                    return FakeResponse::ok(
                        {{"data", threadFor(t, kind, id, other, context->value("title", std::string()))}});
                }
                const std::string merchant = textOf("merchant_profile_id");
                if (merchant.empty() || !findById(t["merchants"], merchant)) {
                    return FakeResponse::json(
                        422, {{"message", "The given data was invalid."},
                              {"errors", {{"merchant_profile_id", {"Choose a merchant."}}}}});
                }
                // The thread count makes the context id new each time, for example mp-zomba#1
                // while one thread exists. threadFor then finds no match and opens a fresh
                // conversation, where the plain merchant id would return the earlier one.
                Json& created = threadFor(t, "merchant", merchant + "#" + std::to_string(t["threads"].size()),
                                          merchant, textOf("subject"));
                if (!textOf("message").empty()) {
                    // The reference to the thread stays valid here, as taking an id changes only
                    // the counter. The time is a fixed value later than the seeded messages, so
                    // answers do not depend on the clock.
                    addMessage(created, message(nextId(t, "msg"), created["id"].get<std::string>(),
                                                t["profile"], textOf("message"), "2025-11-10T10:00:00Z"));
                }
                return FakeResponse::json(201, {{"data", created}});
            }));
    s.route("POST", "/marketplace/threads/:id/messages",
            delayed("message_send", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "message_send")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                Json* found = findById(t["threads"], param(r));
                if (!found) {
                    return notFound();
                }
                const Json body = r.json();
                const std::string text = body.is_object() ? body.value("body", std::string()) : std::string();
                if (text.empty()) {
                    return FakeResponse::json(422, {{"message", "The given data was invalid."},
                                                    {"errors", {{"body", {"The body field is required."}}}}});
                }
                // The sender is the tenant's own profile, whatever the body says, and only the
                // text is taken from the body.
                Json sent = message(nextId(t, "msg"), param(r), t["profile"], text, "2025-11-10T10:05:00Z");
                // addMessage receives a copy, so sent is still whole for the answer below.
                addMessage(*found, sent);
                return FakeResponse::json(201, {{"data", sent}});
            }));

    s.route("GET", "/marketplace/orders", delayed("orders", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "orders")) {
                    return *refused;
                }
                return paged(r, tenantMarket(r, s)["orders"]);
            }));
    s.route("GET", "/marketplace/orders/:id", delayed("order", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "order")) {
                    return *refused;
                }
                Json* found = findById(tenantMarket(r, s)["orders"], param(r));
                return found ? FakeResponse::ok({{"data", *found}}) : notFound();
            }));
    s.route("POST", "/marketplace/orders/initiate",
            delayed("order_initiate", [](const FakeRequest& r, FakeService& s) {
                if (auto refused = refusal(r, s, "order_initiate")) {
                    return *refused;
                }
                Json& t = tenantMarket(r, s);
                const Json body = r.json();
                const std::string listingId =
                    body.is_object() ? body.value("listing_id", std::string()) : std::string();
                Json* listed = findById(t["listings"], listingId);
                // An unknown listing and one without direct purchase get the same answer. Of the
                // seeded listings lst-acme-1 is refused this way, while lst-lil-1 and lst-zom-1
                // can be bought.
                if (!listed || !listed->value("is_direct_purchase_enabled", false)) {
                    return FakeResponse::json(422, {{"message", "This listing cannot be bought directly."}});
                }
                // The body is an object at this point, as otherwise the listing id would be empty
                // and no listing would have been found. Buying 10 of lst-zom-1 lowers its stock
                // from 120 to 110 and gives a total of 10 * 9000 = 90000.
                const double quantity = body.value("quantity", 0.0);
                (*listed)["quantity_available"] = listed->value("quantity_available", 0.0) - quantity;
                const std::string seller = listed->value("merchant_profile_id", std::string());
                Json order = {{"id", nextId(t, "ord")},
                              {"order_number", "MKT-" + std::to_string(t["orders"].size() + 1)},
                              {"buyer_profile_id", ownId(t)},
                              {"seller_profile_id", seller},
                              {"title", (*listed)["title"]},
                              {"currency_code", listed->value("currency_code", Json("MWK"))},
                              {"total_amount", quantity * listed->value("price_amount", 0.0)},
                              {"status", "initiated"},
                              {"settlement_status", "pending"},
                              {"buyer_profile", t["profile"]},
                              {"seller_profile", merchantOf(t, seller)}};
                // The order is stored before the thread and the listing are added, so these two
                // appear only in this answer and not when the order is read later.
                t["orders"].push_back(order);
                // The order's id is the context, so each purchase gets its own thread. Adding to
                // orders and threads does not move the listings, so the listing pointer can still
                // be used here and below.
                order["thread"] = withoutMessages(threadFor(t, "order", order["id"].get<std::string>(),
                                                            seller, (*listed)["title"].get<std::string>()));
                // Taken after the stock was lowered, so the answer shows the quantity that is
                // left.
                order["listing"] = *listed;
                return FakeResponse::json(201, {{"data", order}});
            }));
}

// Hands install over under the module's name. Nothing else refers to install and it cannot be
// reached from outside this file, so without this object the routes would not be registered.
const FakeRouteModule marketplaceRoutes{"marketplace", install};

}  // namespace
}  // namespace nelvo::test
