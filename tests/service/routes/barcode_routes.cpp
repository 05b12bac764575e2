/*
 * Answers barcode look-ups and per-store configuration lists from JSON held in the fake service,
 * so a test decides the answers by filling that state. Each handler first lets refusal() turn the
 * call away, then checks its input (422 when it is missing) and only then reads the state. Answers
 * are built from copies, so stored entries stay as the test wrote them.
 */
#include "fake_auth_session.h"
#include "fake_service.h"

#include <string>

// Barcodes: resolution of a scanned code and the store's barcode configuration.
// State under state()["barcodes"]: "codes" (by code with every blank removed: the "data" of a
// resolution, such as {"status": "resolved", "product": {...}}), "rules" and "templates" (objects
// with a "store_id"; a store gets its own).

namespace nelvo::test {
namespace {

// Builds the three empty collections on first use. An object already put there is kept as it is,
// and a key missing from it reads as empty.
Json& barcodes(FakeService& s) {
    Json& state = s.state()["barcodes"];
    if (!state.is_object()) {
        state = Json{{"codes", Json::object()}, {"rules", Json::array()}, {"templates", Json::array()}};
    }
    return state;
}

std::optional<FakeResponse> refusal(const FakeRequest& r) {
    return fakeTenantCallRefusal(r);
}

// Drops blanks inside the code as well as at its ends: "40 12\t3\n" becomes "40123". Keys under
// "codes" must have that form to be found.
std::string withoutBlanks(const std::string& code) {
    std::string out;
    for (const char c : code) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

FakeResponse resolve(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("barcode") || !body["barcode"].is_string()) {
        return FakeResponse::json(422, Json{{"message", "The barcode field is required."}});
    }
    const std::string raw = body["barcode"].get<std::string>();
    const std::string normalized = withoutBlanks(raw);
    const Json& codes = barcodes(s)["codes"];
    // contains() has to come first, since [] on a const Json needs an existing key. An unknown
    // code is still a 200 answer, told apart by its status.
    Json data = codes.contains(normalized) ? codes[normalized]
                                           : Json{{"status", "not_found"},
                                                  {"strategy", "exact"},
                                                  {"matched_count", 0},
                                                  {"metadata", {{"source", "service"}}}};
    data["raw_barcode"] = raw;
    data["normalized_barcode"] = normalized;
    return FakeResponse::ok(Json{{"data", data}});
}

// The returned handler keeps only the pointer, so key must outlive it, as a string literal does.
FakeHandler storeList(const char* key) {
    return [key](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r)) {
            return *refused;
        }
        const std::string storeId = r.query.queryItemValue(QStringLiteral("store_id")).toStdString();
        if (storeId.empty()) {
            return FakeResponse::json(422, Json{{"message", "The store id field is required."}});
        }
        Json items = Json::array();
        for (const Json& item : barcodes(s)[key]) {
            if (item.value("store_id", std::string()) == storeId) {
                items.push_back(item);
            }
        }
        return FakeResponse::ok(Json{{"data", items}});
    };
}

const FakeRouteModule barcodeRoutes{"barcodes", [](FakeService& s) {
                                        s.route("POST", "/barcodes/resolve", resolve);
                                        s.route("GET", "/barcode-generation-rules", storeList("rules"));
                                        s.route("GET", "/barcode-label-templates", storeList("templates"));
                                    }};

}  // namespace
}  // namespace nelvo::test
