/*
 * Plays the server side of a cash drawer's life: a session is opened, takes movements, is closed
 * against a count and, if the count differs from the expected cash, waits for approval. Each route
 * runs refusal() first, so a refused call or a switched-on failure leaves the sessions untouched.
 * Handlers then find the session, check the body and change the stored JSON in place, which later
 * requests read. Opening, movements and closing share one list of used client references, through
 * which a repeated write is recognised.
 */
#include "fake_auth_session.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <QDateTime>

#include <cmath>

#include <string>

// Cash drawer sessions, in state()["cash_sessions"]: "sessions" (every session, open and closed,
// with its "store_id" and "branch_id", and the "cash_sales" and "cash_refunds" the shop counted
// into it from pushed sales), "cash_sales" and "cash_refunds" (figures a test adds to every
// session's expected cash, 0 by default) and "fail": a per-route switch, by route name
// ("current", "list", "open", "movements", "close", "approve"), holding {"status", "message"} for
// an error answer, {"drop": true} to close the connection unanswered or {"cut_off": true} to break
// the answer off, or {"delay_ms": N} to do the work and answer only after N ms (past the client's
// time-out, the answer is lost though the change was made); a switch stays until a test removes it. A write
// whose "client_reference" was seen before answers the state it left, without doing it twice.

namespace nelvo::test {
namespace {

Json& cashState(FakeService& service) {
    return fakeCashState(service);
}

// Picks the failure for a route, or nothing when the handler should run. The order of the tests
// matters when an entry holds several keys: "drop" wins over "cut_off", and both win over
// "delay_ms". An entry with none of them is an error answer, so an empty object gives status 500
// with "Server error.".
std::optional<FakeResponse> switched(FakeService& service, const char* route) {
    const Json& fail = cashState(service)["fail"];
    const auto found = fail.find(route);
    if (found == fail.end() || !found->is_object()) {
        return std::nullopt;
    }
    if (found->value("drop", false)) {
        return FakeResponse::dropped();
    }
    if (found->value("cut_off", false)) {
        return FakeResponse::cutOffMidAnswer();
    }
    // A delay is no refusal: the handler has to run, and answered() puts the wait on its finished
    // response.
    if (found->contains("delay_ms")) {
        return std::nullopt;
    }
    return FakeResponse::json(found->value("status", 500),
                              Json{{"message", found->value("message", std::string("Server error."))}});
}

// A late answer: the work is done, the answer waits.
FakeResponse answered(FakeService& service, const char* route, FakeResponse response) {
    const Json& fail = cashState(service)["fail"];
    const auto found = fail.find(route);
    if (found != fail.end() && found->is_object() && found->contains("delay_ms")) {
        response.after(found->value("delay_ms", 0));
    }
    return response;
}

// The tenant check comes before the switch, so a call it refuses gets that refusal even while a
// failure is switched on for the route.
std::optional<FakeResponse> refusal(const FakeRequest& r, FakeService& service, const char* route) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return refused;
    }
    return switched(service, route);
}

// UTC with whole seconds, so the text ends in "Z" and two calls within a second can give the same
// value.
std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// Reads a missing key, a null or a text as 0, so figures that were never set can be summed without
// a check.
double number(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

// Points into the stored array, so writes through the result are kept. Don't hold it across a push
// to "sessions", which may move the elements. Gives nullptr for an unknown id, which callers
// answer with 404.
Json* sessionById(FakeService& service, const QString& id) {
    for (Json& session : cashState(service)["sessions"]) {
        if (session.value("id", std::string()) == id.toStdString()) {
            return &session;
        }
    }
    return nullptr;
}

FakeResponse invalid(const char* message) {
    return FakeResponse::json(422, Json{{"message", message}, {"error_code", "VALIDATION_FAILED"}});
}

// True when the reference was used before; records it otherwise.
bool seenBefore(FakeService& service, const Json& body) {
    // Without a text reference nothing is recorded and the answer is false, so such a write is
    // carried out each time it is sent.
    const auto reference = body.find("client_reference");
    if (reference == body.end() || !reference->is_string()) {
        return false;
    }
    // The list starts out as null: the loop then has nothing to visit, and push_back turns it into
    // an array. It is shared by all routes that call this function, so a reference used for
    // opening also counts as seen for a movement.
    Json& seen = cashState(service)["seen_references"];
    for (const Json& known : seen) {
        if (known == *reference) {
            return true;
        }
    }
    seen.push_back(*reference);
    return false;
}

const FakeRouteModule cashSessionRoutes{
    "cash_sessions", [](FakeService& s) {
        s.route("GET", "/cash-sessions/current", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "current")) {
                return *refused;
            }
            const std::string branch = r.query.queryItemValue("branch_id").toStdString();
            // The first open session in stored order wins. Without a branch_id in the query, a
            // session of any branch will do.
            for (const Json& session : cashState(svc)["sessions"]) {
                if (session.value("status", std::string()) == "open" &&
                    (branch.empty() || session.value("branch_id", std::string()) == branch)) {
                    return FakeResponse::ok(Json{{"data", session}});
                }
            }
            // Having no open session is a normal result, sent as 200 with null data rather than as
            // 404.
            return FakeResponse::ok(Json{{"data", nullptr}});
        });
        s.route("GET", "/cash-sessions", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "list")) {
                return *refused;
            }
            Json found = Json::array();
            for (const Json& session : cashState(svc)["sessions"]) {
                bool keep = true;
                // The filters add up: status=closed with review_status=pending lists only closed
                // sessions that still wait for approval. An absent or empty filter lets everything
                // through.
                for (const char* key : {"status", "review_status", "branch_id"}) {
                    const std::string wanted = r.query.queryItemValue(key).toStdString();
                    const auto value = session.find(key);
                    // The type is tested before get(), because review_status is null until a close
                    // finds a difference and get() would throw on it. A null never matches a
                    // wanted text.
                    if (!wanted.empty() && (value == session.end() || !value->is_string() ||
                                            value->get<std::string>() != wanted)) {
                        keep = false;
                    }
                }
                if (keep) {
                    found.push_back(session);
                }
            }
            return FakeResponse::ok(Json{{"data", found}});
        });
        s.route("POST", "/cash-sessions", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "open")) {
                return *refused;
            }
            const Json body = r.json();
            if (!body.is_object() || !body.contains("opening_float") || !body["opening_float"].is_number() ||
                body["opening_float"].get<double>() < 0) {
                return invalid("The opening float must be zero or more.");
            }
            Json& sessions = cashState(svc)["sessions"];
            const std::string branch = body.value("branch_id", std::string());
            // Holds the rule of one open session per branch. A body without branch_id counts as
            // the branch with the empty text.
            for (const Json& session : sessions) {
                if (session.value("status", std::string()) == "open" &&
                    session.value("branch_id", std::string()) == branch) {
                    if (seenBefore(svc, body)) {
                        return FakeResponse::ok(Json{{"data", session}});
                    }
                    return FakeResponse::json(409,
                                              Json{{"message", "A drawer is already open at this branch."}});
                }
            }
            // Called for its side effect, the result being of no use here. While the new session
            // stays open, a repeat with the same reference is answered by the loop above with that
            // session and 200.
            seenBefore(svc, body);
            // The id comes from the count, so with two sessions stored the next is "cs-3". Ids
            // stay distinct as long as sessions are not removed and a test's own ids keep clear of
            // this pattern. Expected cash starts at the opening float, since nothing has moved
            // yet.
            Json session{{"id", "cs-" + std::to_string(sessions.size() + 1)},
                         {"status", "open"},
                         {"store_id", body.value("store_id", std::string())},
                         {"branch_id", branch},
                         {"opening_float", body["opening_float"]},
                         {"opened_at", nowText()},
                         {"closed_at", nullptr},
                         {"counted_cash", nullptr},
                         {"expected_cash", body["opening_float"]},
                         {"variance", nullptr},
                         {"review_status", nullptr},
                         {"review_note", nullptr},
                         {"opened_by", Json{{"name", "Ada Owner"}}},
                         {"movements", Json::array()}};
            sessions.push_back(session);
            return FakeResponse::json(201, Json{{"data", session}});
        });
        s.route("POST", "/cash-sessions/:id/movements", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "movements")) {
                return *refused;
            }
            Json* session = sessionById(svc, r.params.value("id"));
            if (session == nullptr) {
                return FakeResponse::json(404, Json{{"message", "Not found."}});
            }
            const Json body = r.json();
            const std::string type = body.is_object() ? body.value("type", std::string()) : std::string();
            // Also stops a body that is not an object, whose type was set to empty text above. The
            // lines below can therefore index the body.
            if (type != "pay_in" && type != "pay_out" && type != "drop") {
                return invalid("The type is not known.");
            }
            if (!body.contains("amount") || !body["amount"].is_number() ||
                body["amount"].get<double>() <= 0) {
                return invalid("The amount must be above zero.");
            }
            if ((*session)["status"] != "open") {
                return invalid("The session is closed.");
            }
            // Asked only after all checks, so a body refused above doesn't use up its reference. A
            // repeat skips the block and gets the session as it now stands, again with 201.
            // Inside, the movement is stored before the expected cash is worked out from the
            // session.
            if (!seenBefore(svc, body)) {
                Json movement{
                    {"type", type}, {"amount", body["amount"]}, {"reason", body.value("reason", Json())}};
                (*session)["movements"].push_back(movement);
                (*session)["expected_cash"] = fakeExpectedCash(svc, *session);
            }
            return answered(svc, "movements", FakeResponse::json(201, Json{{"data", *session}}));
        });
        s.route("POST", "/cash-sessions/:id/close", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "close")) {
                return *refused;
            }
            Json* session = sessionById(svc, r.params.value("id"));
            if (session == nullptr) {
                return FakeResponse::json(404, Json{{"message", "Not found."}});
            }
            const Json body = r.json();
            if (!body.is_object() || !body.contains("counted_cash") || !body["counted_cash"].is_number()) {
                return invalid("The counted cash is required.");
            }
            // seenBefore() stands first so that it runs, and records the reference, on the first
            // close too. That call finds the session open and goes on; its repeat finds it closed
            // and gets the stored result. A new reference on a closed session falls through to the
            // 422 below.
            if (seenBefore(svc, body) && (*session)["status"] == "closed") {
                return FakeResponse::ok(Json{{"data", *session}});
            }
            if ((*session)["status"] != "open") {
                return invalid("The session is closed.");
            }
            const Json& state = cashState(svc);
            // Adds the test's figure for all sessions to this session's own: 20 in the state and
            // 35.5 in the session make 55.5. The two sums go into the summary.
            const double sales = number(state, "cash_sales") + number(*session, "cash_sales");
            const double refunds = number(state, "cash_refunds") + number(*session, "cash_refunds");
            const double expected = fakeExpectedCash(svc, *session);
            const double counted = body["counted_cash"].get<double>();
            // Rounds to cents so that floating-point dust doesn't count as a difference: 0.3
            // counted against 0.1 + 0.2 expected gives 0, and review_status stays null. Counting
            // 148.5 against 150 gives -1.5, a shortage, and the session becomes "pending".
            const double variance = std::round((counted - expected) * 100) / 100;
            (*session)["status"] = "closed";
            (*session)["closed_at"] = nowText();
            (*session)["counted_cash"] = counted;
            (*session)["expected_cash"] = expected;
            (*session)["variance"] = variance;
            (*session)["review_status"] = variance == 0 ? Json() : Json("pending");
            (*session)["summary"] = Json{{"cash_sales", sales}, {"cash_refunds", refunds}};
            return answered(svc, "close", FakeResponse::ok(Json{{"data", *session}}));
        });
        s.route("POST", "/cash-sessions/:id/approve-variance", [](const FakeRequest& r, FakeService& svc) {
            if (auto refused = refusal(r, svc, "approve")) {
                return *refused;
            }
            Json* session = sessionById(svc, r.params.value("id"));
            if (session == nullptr) {
                return FakeResponse::json(404, Json{{"message", "Not found."}});
            }
            const Json body = r.json();
            const std::string note = body.is_object() ? body.value("note", std::string()) : std::string();
            // A missing note, or a body that is not an object, has become empty text and is
            // refused here as well.
            if (note.size() < 5) {
                return invalid("The note must have at least 5 characters.");
            }
            // Only a close with a difference sets "pending", so an open session, one that balanced
            // and one already approved all end here. Approval changes the review fields and leaves
            // the variance as counted.
            if ((*session)["review_status"] != "pending") {
                return invalid("The variance does not wait for approval.");
            }
            (*session)["review_status"] = "approved";
            (*session)["review_note"] = note;
            return FakeResponse::ok(Json{{"data", *session}});
        });
    }};

}  // namespace
}  // namespace nelvo::test
