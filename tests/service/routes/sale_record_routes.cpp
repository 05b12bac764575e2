/*
 * Answers tax profile, sale, refund, void and logo calls from one JSON object in the fake
 * service's state. Handlers reach it through records(), which fills in absent members first, so a
 * test may seed just the ones it needs. Apart from the logo download, the handlers run the
 * tenant-call check before they read or change anything. Refunds and voids are carried out by
 * shared helpers; the handlers here validate the request, remember refunds by command id and shape
 * the answer.
 */
#include "fake_auth_session.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <string>

// Tax profiles of a store, completed sales as the service holds them with their refunds and voids,
// and the store logo. State under state()["sale_records"]: "tax_profiles" (objects with a
// "store_id"), "sales" (by id: the sale's "data", with "refunds" and "status"), "refund_commands"
// (by "X-Command-Id": the refund that command made, so a repeated command refunds once),
// "logos" (by store id) and "refund_answer_delay_ms": when set, the next refund is made at once but
// answered that much later, as an answer lost to a client's time-out (the delay is used once).

namespace nelvo::test {
namespace {

// Returns a reference into the service's state, so writes through it persist. A value that is not
// an object is replaced by an empty one; seeded members are kept as they are.
Json& records(FakeService& s) {
    Json& state = s.state()["sale_records"];
    if (!state.is_object()) {
        state = Json::object();
    }
    // Every member is made here, also when a test seeded only some of them: one added later could
    // move the lists under a route's references.
    const Json defaults{{"tax_profiles", Json::array()},     {"sales", Json::object()},
                        {"refund_commands", Json::object()}, {"logos", Json::object()},
                        {"logo_files", Json::object()},      {"next_id", 0}};
    for (const auto& [key, value] : defaults.items()) {
        if (!state.contains(key)) {
            state[key] = value;
        }
    }
    return state;
}

// The counter is raised before use: from the default 0, the prefix "tax-" gives "tax-1". A counter
// that is not an integer starts again at 1.
std::string newId(FakeService& s, const char* prefix) {
    Json& counter = records(s)["next_id"];
    const int next = counter.is_number_integer() ? counter.get<int>() + 1 : 1;
    counter = next;
    return prefix + std::to_string(next);
}

FakeResponse notFound(const char* what) {
    return FakeResponse::json(404, Json{{"message", std::string(what) + " not found."}});
}

// An empty result lets the call go on; otherwise the handler returns the response unchanged.
std::optional<FakeResponse> refusal(const FakeRequest& r) {
    return fakeTenantCallRefusal(r);
}

FakeResponse listTaxProfiles(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const std::string storeId = r.query.queryItemValue(QStringLiteral("store_id")).toStdString();
    Json data = Json::array();
    for (const Json& profile : records(s)["tax_profiles"]) {
        // A profile without a "store_id" counts as having an empty one, so it is listed only when
        // the query's store_id is missing or empty.
        if (profile.value("store_id", std::string()) == storeId) {
            data.push_back(profile);
        }
    }
    return FakeResponse::ok(Json{{"data", data}});
}

// Serves both POST and PUT. A PUT replaces the whole profile, so a member left out of the body,
// such as "store_id", is gone afterwards.
FakeResponse saveTaxProfile(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    Json body = r.json();
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
        return FakeResponse::json(422, Json{{"message", "The name field is required."}});
    }
    Json& profiles = records(s)["tax_profiles"];
    if (r.method == "POST") {
        // newId() goes through records() while `profiles` is held; the reference stays good
        // because "next_id" already exists and nothing is inserted.
        body["id"] = newId(s, "tax-");
        profiles.push_back(body);
        return FakeResponse::json(201, Json{{"data", body}});
    }
    // Compared as a JSON string, so a profile seeded with a numeric id does not match.
    const Json id(r.params.value("id").toStdString());
    for (Json& profile : profiles) {
        if (profile.value("id", Json()) == id) {
            // The id in the path wins over one in the body.
            body["id"] = id;
            profile = body;
            return FakeResponse::ok(Json{{"data", body}});
        }
    }
    return notFound("Tax profile");
}

FakeResponse deleteTaxProfile(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    Json& profiles = records(s)["tax_profiles"];
    const Json id(r.params.value("id").toStdString());
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if (it->value("id", Json()) == id) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            profiles.erase(it);
            return FakeResponse::ok(Json{{"message", "Deleted."}});
        }
    }
    return notFound("Tax profile");
}

// Points into the stored state, or is null for an unknown id. The contains() check comes first
// because operator[] would otherwise insert a null sale under that id.
Json* saleOf(const FakeRequest& r, FakeService& s) {
    Json& sales = records(s)["sales"];
    const std::string id = r.params.value("id").toStdString();
    return sales.contains(id) ? &sales[id] : nullptr;
}

FakeResponse fetchSale(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    Json* sale = saleOf(r, s);
    return sale ? FakeResponse::ok(Json{{"data", *sale}}) : notFound("Sale");
}

// A command id seen before answers what it did then, without refunding again.
FakeResponse refundSale(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const std::string command = r.header("x-command-id").toStdString();
    if (command.empty()) {
        return FakeResponse::json(422, Json{{"message", "A command id is required."}});
    }
    // Checked before the sale and the body, so a repeated command gets its stored refund even if
    // the rest of the request differs.
    if (const Json& commands = records(s)["refund_commands"]; commands.contains(command)) {
        return FakeResponse::ok(Json{{"data", commands[command]}});
    }
    Json* sale = saleOf(r, s);
    if (sale == nullptr) {
        return notFound("Sale");
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("line_items") || !body["line_items"].is_array() ||
        body["line_items"].empty()) {
        return FakeResponse::json(422, Json{{"message", "Choose at least one line to refund."}});
    }
    FakeRefundOutcome outcome =
        fakeRefundSale(s, r.params.value("id").toStdString(), body["line_items"],
                       body.value("reason", Json()), body.value("reversal_reference", Json()));
    if (!outcome.refund) {
        return FakeResponse::json(422, Json{{"message", outcome.error}, {"error_code", "VALIDATION_FAILED"}});
    }
    const Json refund = *outcome.refund;
    Json& commands = records(s)["refund_commands"];
    // Only a refund that was made is remembered; a command refused with 404 or 422 can be sent
    // again under the same id. Storing comes before the delay, so a client that gives up waiting
    // and repeats the command finds the refund here.
    commands[command] = refund;
    FakeResponse answer = FakeResponse::ok(Json{{"data", refund}});
    // Not among the defaults, so operator[] may insert it as null, which means no delay. The
    // insertion can move other members, so `commands` must not be used after this line.
    Json& delay = records(s)["refund_answer_delay_ms"];
    if (delay.is_number_integer()) {
        answer.after(delay.get<int>());
        delay = nullptr;
    }
    return answer;
}

FakeResponse voidSale(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    Json* sale = saleOf(r, s);
    if (sale == nullptr) {
        return notFound("Sale");
    }
    const Json body = r.json();
    const Json reason = body.is_object() ? body.value("reason", Json()) : Json();
    // The helper returns an error text, and an empty string means the void went through.
    if (const std::string refused = fakeVoidSale(s, r.params.value("id").toStdString(), reason);
        !refused.empty()) {
        return FakeResponse::json(422, Json{{"message", refused}, {"error_code", "VALIDATION_FAILED"}});
    }
    // Looked up again after the void, so the answer shows what it changed.
    return FakeResponse::ok(Json{{"data", *saleOf(r, s)}});
}

FakeResponse uploadLogo(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    if (!r.body.contains("name=\"logo\"")) {
        return FakeResponse::json(422, Json{{"message", "The logo field is required."}});
    }
    const std::string storeId = r.params.value("id").toStdString();
    const std::string url = "/storage/stores/" + storeId + "/logo.png";
    records(s)["logos"][storeId] = url;
    // The file part's bytes, so the stored logo can be fetched back like the real storage serves it.
    const qsizetype part = r.body.indexOf("name=\"logo\"");
    // The part's headers end at a blank line and its bytes run up to the next boundary. With the
    // blank line found at 60 and the boundary at 67, the content starts at 64 and is 67 - 60 - 4 =
    // 3 bytes long.
    const qsizetype start = r.body.indexOf("\r\n\r\n", part);
    const qsizetype end = start < 0 ? -1 : r.body.indexOf("\r\n--", start + 4);
    if (start >= 0 && end >= 0) {
        // Base64 because a JSON string must be valid UTF-8, which image bytes are not;
        // storedLogo() decodes it.
        records(s)["logo_files"][storeId] = r.body.mid(start + 4, end - start - 4).toBase64().toStdString();
    }
    return FakeResponse::ok(Json{{"url", url}});
}

// Needs the bytes in "logo_files"; a URL seeded under "logos" alone still answers 404.
FakeResponse storedLogo(const FakeRequest& r, FakeService& s) {
    const Json& files = records(s)["logo_files"];
    const std::string storeId = r.params.value("id").toStdString();
    if (!files.contains(storeId)) {
        return FakeResponse::json(404, Json{{"message", "Not found."}});
    }
    return FakeResponse::raw(
        200, QByteArray::fromBase64(QByteArray::fromStdString(files[storeId].get<std::string>())),
        "image/png");
}

// The handlers read the path parameter as "id", so the placeholder must keep that name; in the
// logo routes it is a store id.
const FakeRouteModule saleRecordRoutes{"sale_records", [](FakeService& s) {
                                           s.route("GET", "/tax-profiles", listTaxProfiles);
                                           s.route("POST", "/tax-profiles", saveTaxProfile);
                                           s.route("PUT", "/tax-profiles/:id", saveTaxProfile);
                                           s.route("DELETE", "/tax-profiles/:id", deleteTaxProfile);
                                           s.route("GET", "/sales/:id", fetchSale);
                                           s.route("POST", "/sales/:id/refund", refundSale);
                                           s.route("POST", "/sales/:id/void", voidSale);
                                           s.route("POST", "/stores/:id/logo", uploadLogo);
                                           s.route("GET", "/storage/stores/:id/logo.png", storedLogo);
                                       }};

}  // namespace
}  // namespace nelvo::test
