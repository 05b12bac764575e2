/*
 * Answers the fiscalization calls of a test from JSON kept in the FakeService. Every handler first
 * asks fakeTenantCallRefusal and returns its refusal before it touches any state; then it checks
 * the body or path, takes the section it needs through fiscalization() and answers under "data".
 * No handler keeps data of its own, so an activated terminal shows up in later terminal calls and
 * a reconciled record is gone from the next list. The TIN, authorization code and certificate
 * checks answer an unknown value with an ok response and a false flag, not with an error.
 */
#include "fake_auth_session.h"
#include "fake_service.h"

#include "core/json/json_api_read.h"

#include <string>

// The tax authority checks the service makes for a checkout.
// State under state()["fiscalization"]:
// - "tins": by TIN, {"requires_authorization_code": bool}; a TIN not listed does not exist and
//   needs no code;
// - "authorization_codes": by code, the fields of a valid code ("authorization_reason",
//   "generated_by", "generated_on", "expires_on"); any other code is not valid;
// - "vat5_certificates": by certificate number, {"project_number", "quantity", "date_of_expiry"}; a
//   certificate is valid for its own project and at most its quantity;
// - "activation_codes": by code, {"tin", "site_id", "terminal_id"} of the terminal it activates; a
//   code works once;
// - "terminals": by store id, the store's terminals as the service answers them (the primary one
//   has "is_primary": true);
// - "summaries": by store id, today's counts; a store not listed counts zero;
// - "reconciliation": by store id, the records to reconcile; an answer removes the record and is
//   kept under "reconciled" by record id;
// - "adjustment_reasons": by store id, the reasons as sent; a store not listed gets the defaults.

namespace nelvo::test {
namespace {

// Returns a reference into the service's state, so a write through it is seen by later requests.
// Sections a test has already filled are kept; a missing one, or one that is not an object,
// becomes an empty object.
Json& fiscalization(FakeService& s) {
    Json& state = s.state()["fiscalization"];
    if (!state.is_object()) {
        state = Json::object();
    }
    // Making all sections here means that a second call adds no member to this object.
    // activateTerminal depends on that: it holds a reference to "activation_codes" while
    // storeTerminals calls this function again.
    for (const char* key : {"tins", "authorization_codes", "vat5_certificates", "activation_codes",
                            "terminals", "summaries", "reconciliation", "reconciled", "adjustment_reasons"}) {
        if (!state[key].is_object()) {
            state[key] = Json::object();
        }
    }
    return state;
}

// The body, when it is an object whose members `required` are all non-empty texts.
std::optional<Json> bodyWith(const FakeRequest& r, std::initializer_list<const char*> required) {
    const Json body = r.json();
    if (!body.is_object()) {
        return std::nullopt;
    }
    // An empty text counts as missing, so {"store_id": "", "tin": "123"} gives no body. Members
    // outside the list, such as a quantity or a flag, are left to the caller to check.
    for (const char* key : required) {
        if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty()) {
            return std::nullopt;
        }
    }
    return body;
}

// The error is put under the field the caller names, whichever member was missing: checkTin
// without a "store_id" is answered with an error for "tin" too.
FakeResponse invalid(const char* field) {
    return FakeResponse::json(
        422, Json{{"message", "The given data was invalid."},
                  {"errors", {{field, Json::array({std::string("The ") + field + " field is required."})}}}});
}

FakeResponse checkTin(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const auto body = bodyWith(r, {"store_id", "tin"});
    if (!body) {
        return invalid("tin");
    }
    const std::string tin = (*body)["tin"].get<std::string>();
    const Json& tins = fiscalization(s)["tins"];
    const bool exists = tins.contains(tin);
    // The lookup runs only when the TIN exists, because the const operator[] must not be used with
    // a missing key. A listed TIN without the flag needs no code.
    const bool needsCode = exists && tins[tin].value("requires_authorization_code", false);
    return FakeResponse::ok(
        Json{{"data", {{"tin", tin}, {"tin_exists", exists}, {"requires_authorization_code", needsCode}}}});
}

FakeResponse validateCode(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const auto body = bodyWith(r, {"store_id", "authorization_code"});
    if (!body) {
        return invalid("authorization_code");
    }
    const std::string code = (*body)["authorization_code"].get<std::string>();
    const Json& codes = fiscalization(s)["authorization_codes"];
    // A copy of the stored fields, so the two members set below go into the answer and not into
    // the state. They are set last and replace members of the same name in the stored entry.
    Json data = codes.contains(code) ? codes[code] : Json::object();
    data["is_valid"] = codes.contains(code);
    data["authorization_code"] = code;
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse validateVat5(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const auto body = bodyWith(r, {"store_id", "project_number", "certificate_number"});
    // bodyWith accepts only texts, so the numeric quantity is checked here, before get<double>()
    // would throw on another type.
    if (!body || !(*body).contains("quantity") || !(*body)["quantity"].is_number()) {
        return invalid("certificate_number");
    }
    const std::string certificate = (*body)["certificate_number"].get<std::string>();
    const std::string project = (*body)["project_number"].get<std::string>();
    const double quantity = (*body)["quantity"].get<double>();
    const Json& certificates = fiscalization(s)["vat5_certificates"];
    // The answer starts as not valid and repeats the project, certificate and quantity of the
    // request; an unknown certificate is answered just like this.
    Json data{{"is_valid", false},
              {"project_number", project},
              {"certificate_number", certificate},
              {"quantity", quantity}};
    if (certificates.contains(certificate)) {
        const Json& known = certificates[certificate];
        // With a certificate of 10 for project "P1", a request for 10 under "P1" is valid, while
        // 10.5, or 10 under "P2", is not. The known quantity is not reduced by a check, so the
        // same request gets the same answer again. An entry without a project number never
        // matches, because bodyWith has refused an empty project.
        data["is_valid"] = known.value("project_number", std::string()) == project &&
                           quantity <= known.value("quantity", 0.0);
        // The expiry date is only passed on, even when the certificate is not valid for this
        // request; it plays no part in "is_valid".
        if (known.contains("date_of_expiry")) {
            data["date_of_expiry"] = known["date_of_expiry"];
        }
    }
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse notFound() {
    return FakeResponse::json(404, Json{{"message", "Not found."}, {"error_code", "not_found"}});
}

std::string param(const FakeRequest& r, const char* name) {
    return r.params.value(QString::fromLatin1(name)).toStdString();
}

// Gives the store's own list for reading or appending. A store seen for the first time gets an
// empty array in the state, so even a plain fetch adds an entry under "terminals".
Json& storeTerminals(FakeService& s, const std::string& storeId) {
    Json& terminals = fiscalization(s)["terminals"][storeId];
    if (!terminals.is_array()) {
        terminals = Json::array();
    }
    return terminals;
}

// The terminal with the id in any store, and the store's id.
Json* terminalById(FakeService& s, const std::string& id, std::string* storeId = nullptr) {
    // Searches all stores because the paths that use a terminal id carry no store id. The first
    // match is returned as a pointer into the state: changes through it last, but it must not be
    // kept while terminals are added.
    for (auto entry : fiscalization(s)["terminals"].items()) {
        for (Json& terminal : entry.value()) {
            if (terminal.value("id", std::string()) == id) {
                if (storeId) {
                    *storeId = entry.key();
                }
                return &terminal;
            }
        }
    }
    return nullptr;
}

FakeResponse fetchTerminal(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    for (const Json& terminal : storeTerminals(s, param(r, "store"))) {
        // A terminal without the "is_primary" member counts as primary here, so a test can list a
        // single terminal without it. The first match is answered; with none, "data" is null and
        // the call still succeeds.
        if (terminal.value("is_primary", true)) {
            return FakeResponse::ok(Json{{"data", terminal}});
        }
    }
    return FakeResponse::ok(Json{{"data", nullptr}});
}

FakeResponse fetchAllTerminals(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    return FakeResponse::ok(Json{{"data", storeTerminals(s, param(r, "store"))}});
}

FakeResponse activateTerminal(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const auto body = bodyWith(r, {"store_id", "activation_code", "environment"});
    if (!body) {
        return invalid("activation_code");
    }
    Json& codes = fiscalization(s)["activation_codes"];
    const std::string code = (*body)["activation_code"].get<std::string>();
    // The code is checked before the store's terminals, so an unknown code gets this error even
    // when the store already has a terminal.
    if (!codes.contains(code)) {
        return FakeResponse::json(
            422, Json{{"message", "The activation code is not valid."},
                      {"errors", {{"activation_code", Json::array({"The activation code is not valid."})}}}});
    }
    Json& terminals = storeTerminals(s, (*body)["store_id"].get<std::string>());
    const bool addTill = body->value("add_new_till", false);
    // A store's second terminal needs "add_new_till": true in the body. The code has not been
    // erased yet, so after this refusal the same code can be sent again with the flag.
    if (!terminals.empty() && !addTill) {
        return FakeResponse::json(422, Json{{"message", "This store already has a terminal."}});
    }
    // Starts from the code's entry, which carries the "tin", "site_id" and "terminal_id" over to
    // the terminal. The copy has to come before the erase, and the erase is what makes the code
    // work once.
    Json terminal = codes[code];
    codes.erase(code);
    // The first number counts the stores with an entry under "terminals", the second is the
    // terminal's place in its own list. In an empty state the first activation gives "fterm-1-1",
    // since storeTerminals has added the store's entry by now.
    terminal["id"] = "fterm-" + std::to_string(fiscalization(s)["terminals"].size()) + "-" +
                     std::to_string(terminals.size() + 1);
    terminal["store_id"] = (*body)["store_id"];
    terminal["status"] = "active";
    terminal["environment"] = (*body)["environment"];
    terminal["label"] = body->value("label", std::string());
    // Has to be read before the push_back below: the list is empty only for the store's first
    // terminal, which becomes the primary one, and a till added later does not.
    terminal["is_primary"] = terminals.empty();
    terminal["tax_rates"] = Json::array({Json{{"id", "A"}, {"name", "Standard"}, {"rate", 16.5}}});
    terminals.push_back(terminal);
    return FakeResponse::ok(Json{{"data", terminal}});
}

FakeResponse setPrimaryTerminal(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    std::string storeId;
    // Used to learn whether the terminal exists and which store it belongs to; the change itself
    // is made in the loop over that store.
    Json* chosen = terminalById(s, param(r, "id"), &storeId);
    if (!chosen) {
        return notFound();
    }
    const std::string id = param(r, "id");
    Json answer;
    for (Json& terminal : storeTerminals(s, storeId)) {
        // Writes the flag on all of the store's terminals, which clears it on the former primary.
        // Terminals of other stores are not touched. The answer is copied after the write, so it
        // shows the new flag.
        terminal["is_primary"] = terminal.value("id", std::string()) == id;
        if (terminal["is_primary"].get<bool>()) {
            answer = terminal;
        }
    }
    return FakeResponse::ok(Json{{"data", answer}});
}

FakeResponse syncTerminal(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    // The sync time is a fixed value written to the stored terminal, so later terminal fetches
    // show it, while this answer only says that the sync was queued.
    Json* terminal = terminalById(s, param(r, "id"));
    if (!terminal) {
        return notFound();
    }
    (*terminal)["last_config_synced_at"] = "2026-12-16T09:00:00Z";
    return FakeResponse::ok(Json{{"data", Json{{"queued", true}}}});
}

FakeResponse fetchSummary(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const Json& summaries = fiscalization(s)["summaries"];
    const std::string store = param(r, "store");
    Json data = summaries.contains(store) ? summaries[store]
                                          : Json{{"sales", 0},
                                                 {"fiscalized", 0},
                                                 {"pending", 0},
                                                 {"rejected", 0},
                                                 {"needs_reconciliation", 0}};
    // Set on the copy, so the summary in the state stays as the test wrote it. The time is fixed
    // and replaces one given by the test.
    data["last_checked_at"] = "2026-12-16T09:00:00Z";
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse fetchReconciliation(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    Json& all = fiscalization(s)["reconciliation"];
    const std::string store = param(r, "store");
    // The contains check keeps operator[] from adding an empty entry for a store that is only
    // being read.
    return FakeResponse::ok(Json{{"data", all.contains(store) ? all[store] : Json::array()}});
}

FakeResponse reconcile(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const Json body = r.json();
    // Calling value() on something other than an object throws, so such a body is turned into an
    // empty outcome and refused below. The check comes before the search, so a wrong outcome
    // leaves the record in its list.
    const std::string outcome = body.is_object() ? body.value("outcome", std::string()) : std::string();
    if (outcome != "registered" && outcome != "not_registered") {
        return invalid("outcome");
    }
    const std::string id = param(r, "id");
    for (auto entry : fiscalization(s)["reconciliation"].items()) {
        Json& records = entry.value();
        for (auto it = records.begin(); it != records.end(); ++it) {
            // The path gives the id as text, so the record's id is put through textForm before the
            // two are compared.
            if (json_api::textForm((*it).value("id", Json())) == id) {
                // The erase makes the iterator invalid, which is why the function returns from
                // inside the loop. A repeated answer for the record then ends in notFound(). The
                // whole body is kept, so a test can check what was sent; the counts under
                // "summaries" do not change.
                records.erase(it);
                fiscalization(s)["reconciled"][id] = body;
                return FakeResponse::ok(Json{{"data", Json{{"id", id}, {"outcome", outcome}}}});
            }
        }
    }
    return notFound();
}

FakeResponse adjustmentReasons(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const Json& reasons = fiscalization(s)["adjustment_reasons"];
    const std::string store = param(r, "store");
    // A store listed with an empty array gets that empty array; the defaults are only for a store
    // with no entry.
    return FakeResponse::ok(
        Json{{"data", reasons.contains(store) ? reasons[store]
                                              : Json::array({"Damaged", "Expired", "Theft", "Other"})}});
}

// The names after the colons must match those the handlers pass to param(). Under "terminals", the
// GET paths carry a store id and the POST paths with a parameter carry a terminal id.
const FakeRouteModule fiscalizationRoutes{
    "fiscalization", [](FakeService& s) {
        s.route("POST", "/fiscalization/tin-authorization/check", checkTin);
        s.route("POST", "/fiscalization/tin-authorization/validate-code", validateCode);
        s.route("POST", "/fiscalization/vat5-certificates/validate", validateVat5);
        s.route("GET", "/fiscalization/terminals/:store", fetchTerminal);
        s.route("GET", "/fiscalization/terminals/:store/all", fetchAllTerminals);
        s.route("POST", "/fiscalization/terminals/activate", activateTerminal);
        s.route("POST", "/fiscalization/terminals/:id/set-primary", setPrimaryTerminal);
        s.route("POST", "/fiscalization/terminals/:id/sync", syncTerminal);
        s.route("GET", "/fiscalization/terminals/:store/summary", fetchSummary);
        s.route("GET", "/fiscalization/terminals/:store/reconciliation", fetchReconciliation);
        s.route("POST", "/fiscalization/records/:id/reconcile", reconcile);
        s.route("GET", "/fiscalization/inventory/:store/adjustment-reasons", adjustmentReasons);
    }};

}  // namespace
}  // namespace nelvo::test
