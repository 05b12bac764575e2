/*
 * Sets up a second tenant with its own records, in an order that matters. The tenant entry and its
 * owner go into the accounts first, then asTenant writes the branch, tax profile and settings into
 * that tenant's state, and last the products are posted through a signed-in client. Each step
 * leans on the one before: without the tenant entry the writes would land in the first tenant's
 * state, and without the owner there would be nobody to sign in as.
 */
#include "fake_second_shop.h"

#include "fake_shop.h"
#include "fake_shop_client.h"

#include <iterator>

namespace nelvo::test {

namespace {

// One product of the shelf. The name is sent both as the plain name and as its Portuguese one, and
// stock is the opening quantity in the shop's single branch.
struct ShelfItem {
    const char* name;
    const char* category;
    const char* sku;
    const char* barcode;
    double price;
    double stock;
};

// Shelf prices in rand with the VAT inside, the cost three quarters of the price.
constexpr ShelfItem kShelf[] = {
    {"Arroz agulha 2kg", "Mercearia", "LB-ARROZ-2", "6009800001011", 42.90, 30},
    {"Óleo de girassol 2L", "Mercearia", "LB-OLEO-2", "6009800001028", 64.99, 18},
    {"Açúcar castanho 1kg", "Mercearia", "LB-ACUCAR-1", "6009800001035", 21.50, 40},
    {"Água mineral 1,5L", "Bebidas", "LB-AGUA-15", "6009800001042", 11.99, 60},
    {"Sumo de laranja 1L", "Bebidas", "LB-SUMO-1", "6009800001059", 27.49, 24},
    {"Sabão em barra", "Limpeza", "LB-SABAO", "6009800001066", 9.95, 50},
};

// Tests read the shelf size from the header, so adding or removing a row here without changing
// kShelfSize stops the build.
static_assert(std::size(kShelf) == second_shop::kShelfSize);

// Creates the products through the same route a client uses instead of writing records by hand, so
// the owner, the branch and the tax profile must be in place before the call.
void seedShelf(FakeService& service) {
    using namespace second_shop;
    FakeShopClient owner(service);
    owner.signIn(kTenant, kCredential, kPassword);
    for (const ShelfItem& item : kShelf) {
        // The barcode is sent twice, as the primary one and as the single entry of the list, and
        // the two must agree. The cost is rounded to whole cents: a price of 27.49 gives 27.49 *
        // 75 = 2061.75, rounded to 2062, so 20.62.
        owner.call("POST", "/products",
                   Json{{"store_id", kStore},
                        {"name", item.name},
                        {"localized_name", {{"pt", item.name}}},
                        {"category_name", item.category},
                        {"sku", item.sku},
                        {"primary_barcode", item.barcode},
                        {"barcodes", Json::array({Json{{"barcode", item.barcode}, {"is_primary", true}}})},
                        {"base_unit_code", "piece"},
                        {"track_inventory", true},
                        {"is_active", true},
                        {"price", item.price},
                        {"cost", static_cast<double>(qRound64(item.price * 75)) / 100},
                        {"tax_profile_id", kVatProfile},
                        {"branch_settings",
                         Json::array({{{"branch_id", kBranch}, {"stock_on_hand", item.stock}}})}});
    }
}

}  // namespace

void seedSecondShop(FakeService& service) {
    using namespace second_shop;
    Json& auth = service.accounts();
    // The owner holds the same rights as ACME's, taken from that seeded owner.
    Json rights = Json::array();
    // Needs the ACME users to be seeded already; without one, rights stays an empty array and the
    // new owner is created with no permissions.
    for (const Json& user : auth["users"]) {
        if (user.value("tenant", std::string()) == "ACME") {
            rights = user["permission_codes"];
        }
    }
    // Its records are its own (own_state): it sees none of ACME's catalogue, sales or figures.
    auth["tenants"][kTenant] = {
        {"id", "tenant-loja"},
        {"code", kTenant},
        {"name", "Loja da Baixa"},
        {"locale", "pt"},
        {"currency", kCurrency},
        {"timezone", "Africa/Maputo"},
        {"own_state", true},
        {"store", {{"id", kStore}, {"code", "MAIN"}, {"name", "Loja da Baixa Central"}}},
        {"branch", {{"id", kBranch}, {"code", "BAIXA"}, {"name", "Baixa"}}}};
    // The tenant member ties the owner to the shop: stateOf reads it to find the state for a
    // request that carries a session token but no tenant header.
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
    // Works on the shop's own state because the entry added above has own_state set; the state is
    // created by this first use.
    service.asTenant(kTenant, [&] {
        fakeEnsureTenantBranch(service, auth["tenants"][kTenant]);
        Json& profiles = service.state()["sale_records"]["tax_profiles"];
        // In a fresh state the list is still null, so it is made an array before the push; an
        // existing array keeps its profiles.
        if (!profiles.is_array()) {
            profiles = Json::array();
        }
        // Inclusive means the tax is taken out of the price, not added: 64.99 on the shelf holds
        // 64.99 * 16 / 116, about 8.96, of VAT.
        profiles.push_back({{"id", kVatProfile},
                            {"store_id", kStore},
                            {"code", "IVA"},
                            {"name", "IVA 16%"},
                            {"rate", kVatRate},
                            {"is_inclusive", true},
                            {"is_default", true},
                            {"is_active", true}});
        service.state()["analytics"]["settings"] = {
            {"settings",
             {{"store_config", {{"country_code", "MZ"}, {"currency_code", kCurrency}}},
              {"localization", {{"language", "pt"}}}}},
            {"domains", Json::array()}};
    });
    seedShelf(service);
}

}  // namespace nelvo::test
