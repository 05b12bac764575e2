#include "fake_second_shop.h"

#include "fake_shop.h"

namespace nelvo::test {

void seedSecondShop(FakeService& service) {
    using namespace second_shop;
    Json& auth = service.state()["auth"];
    // The owner holds the same rights as ACME's, taken from that seeded owner.
    Json rights = Json::array();
    for (const Json& user : auth["users"]) {
        if (user.value("tenant", std::string()) == "ACME") {
            rights = user["permission_codes"];
        }
    }
    auth["tenants"][kTenant] = {
        {"id", "tenant-loja"},
        {"code", kTenant},
        {"name", "Loja da Baixa"},
        {"locale", "pt"},
        {"currency", kCurrency},
        {"timezone", "Africa/Maputo"},
        {"store", {{"id", kStore}, {"code", "MAIN"}, {"name", "Loja da Baixa Central"}}},
        {"branch", {{"id", kBranch}, {"code", "BAIXA"}, {"name", "Baixa"}}}};
    auth["users"].push_back({{"id", "user-loja-owner"},
                             {"tenant", kTenant},
                             {"name", "Marta Dona"},
                             {"username", kCredential},
                             {"email", "dona@loja.test"},
                             {"phone", "+258 84 000 0001"},
                             {"staff_code", "2001"},
                             {"password", kPassword},
                             {"locale", "pt"},
                             {"timezone", "Africa/Maputo"},
                             {"must_change_password", false},
                             {"is_active", true},
                             {"is_locked", false},
                             {"role_codes", {"store_owner"}},
                             {"permission_codes", rights}});
    fakeEnsureTenantBranch(service, auth["tenants"][kTenant]);
    Json& profiles = service.state()["sale_records"]["tax_profiles"];
    if (!profiles.is_array()) {
        profiles = Json::array();
    }
    profiles.push_back({{"id", "tax-loja-iva"},
                        {"store_id", kStore},
                        {"code", "IVA"},
                        {"name", "IVA 16%"},
                        {"rate", kVatRate},
                        {"is_inclusive", true},
                        {"is_default", true},
                        {"is_active", true}});
}

}  // namespace nelvo::test
