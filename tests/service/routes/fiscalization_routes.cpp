#include "fake_auth_session.h"
#include "fake_service.h"

#include <string>

// The tax authority checks the service makes for a checkout.
// State under state()["fiscalization"]:
// - "tins": by TIN, {"requires_authorization_code": bool}; a TIN not listed does not exist and
//   needs no code;
// - "authorization_codes": by code, the fields of a valid code ("authorization_reason",
//   "generated_by", "generated_on", "expires_on"); any other code is not valid;
// - "vat5_certificates": by certificate number, {"project_number", "quantity", "date_of_expiry"}; a
//   certificate is valid for its own project and at most its quantity.

namespace nelvo::test {
namespace {

Json& fiscalization(FakeService& s) {
    Json& state = s.state()["fiscalization"];
    if (!state.is_object()) {
        state = Json::object();
    }
    for (const char* key : {"tins", "authorization_codes", "vat5_certificates"}) {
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
    for (const char* key : required) {
        if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty()) {
            return std::nullopt;
        }
    }
    return body;
}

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
    if (!body || !(*body).contains("quantity") || !(*body)["quantity"].is_number()) {
        return invalid("certificate_number");
    }
    const std::string certificate = (*body)["certificate_number"].get<std::string>();
    const std::string project = (*body)["project_number"].get<std::string>();
    const double quantity = (*body)["quantity"].get<double>();
    const Json& certificates = fiscalization(s)["vat5_certificates"];
    Json data{{"is_valid", false},
              {"project_number", project},
              {"certificate_number", certificate},
              {"quantity", quantity}};
    if (certificates.contains(certificate)) {
        const Json& known = certificates[certificate];
        data["is_valid"] = known.value("project_number", std::string()) == project &&
                           quantity <= known.value("quantity", 0.0);
        if (known.contains("date_of_expiry")) {
            data["date_of_expiry"] = known["date_of_expiry"];
        }
    }
    return FakeResponse::ok(Json{{"data", data}});
}

const FakeRouteModule fiscalizationRoutes{
    "fiscalization", [](FakeService& s) {
        s.route("POST", "/fiscalization/tin-authorization/check", checkTin);
        s.route("POST", "/fiscalization/tin-authorization/validate-code", validateCode);
        s.route("POST", "/fiscalization/vat5-certificates/validate", validateVat5);
    }};

}  // namespace
}  // namespace nelvo::test
