/*
 * Pins three sets of checkout rules through free functions: which document types bind stock and
 * payment, how a cart's storage id follows from the address and the session's scope, and which tax
 * profile applies to a product. Each test passes in its own literal sessions, profiles and
 * products, so the tests share no state and may run in any order. Small builders make those
 * inputs, and tax results are compared by profile id alone.
 */
#include "core/session/app_session.h"
#include "features/products/domain/tax_profile_resolution.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/domain/pos_cart_storage_id.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A nullopt store or branch leaves that whole context unset in the session, which is not the same
// input as a context with an empty id.
AppSession signedIn(std::string tenant, std::optional<std::string> store, std::optional<std::string> branch,
                    std::string user) {
    AppSession s;
    s.token = "secret";
    s.scope = "tenant";
    s.tenant = TenantContextSnapshot{};
    s.tenant->code = std::move(tenant);
    if (store) {
        s.store = WorkspaceContextSnapshot{};
        s.store->id = *store;
    }
    if (branch) {
        s.branch = WorkspaceContextSnapshot{};
        s.branch->id = *branch;
    }
    s.user.id = std::move(user);
    return s;
}

TEST(CheckoutDocumentType, NonBindingDocuments) {
    struct Case {
        const char* type;
        bool binding;
    };
    // Matching is exact: only the three lower-case names are non-binding. "Quotation" and "
    // quotation" fall on the binding side, as do an empty type and one outside that list, so a
    // misspelt type takes stock and asks for payment.
    const Case cases[] = {{"sale", true},
                          {"invoice", true},
                          {"quotation", false},
                          {"delivery_note", false},
                          {"proforma_invoice", false},
                          {"Quotation", true},
                          {" quotation", true},
                          {"", true},
                          {"credit_note", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(checkoutDocumentTypeAffectsStock(c.type), c.binding) << c.type;
        EXPECT_EQ(checkoutDocumentTypeRequiresPayment(c.type), c.binding) << c.type;
        EXPECT_EQ(checkoutDocumentTypeAllowsPriceOverride(c.type), !c.binding) << c.type;
    }
}

TEST(PosCartStorageId, EncodesTheScope) {
    const AppSession session = signedIn("ACME", "s-1", "b-1", "u-1");
    // The ids are compared whole, so any change of format fails here, even one that still gives
    // distinct and stable ids.
    EXPECT_EQ(buildPosCartStorageId({.baseUrl = "HTTPS://API.Example.test/api/v1/", .session = &session}),
              "active-cart::"
              "YmFzZTpodHRwczovL2FwaS5leGFtcGxlLnRlc3QvYXBpL3YxL3x0ZW5hbnQ6QUNNRXxzdG9yZTpzLTF8YnJhbmNo"
              "OmItMXx1c2VyOnUtMQ");
    // Without a session an id still comes back; no sign-in is needed to get one.
    EXPECT_EQ(buildPosCartStorageId({.baseUrl = "https://api.example.test/api/v1/"}),
              "active-cart::"
              "YmFzZTpodHRwczovL2FwaS5leGFtcGxlLnRlc3QvYXBpL3YxL3x0ZW5hbnQ6bm9uZXxzdG9yZTpub25lfGJyYW5jaDpu"
              "b25lfHVzZXI6bm9uZQ");
    // A blank store id reads "none" rather than the session's store; a given branch wins over it.
    const AppSession other = signedIn("Ac", "s-9", "b-1", " u-1 ");
    EXPECT_EQ(
        buildPosCartStorageId(
            {.baseUrl = " https://x.test/ ", .branchId = "b-2", .session = &other, .storeId = "   "}),
        "active-cart::YmFzZTpodHRwczovL3gudGVzdC98dGVuYW50OkFjfHN0b3JlOm5vbmV8YnJhbmNoOmItMnx1c2VyOnUtMQ");
}

TEST(PosCartStorageId, StableAndDistinct) {
    const AppSession acme = signedIn("ACME", "s-1", "b-1", "u-1");
    const AppSession acmeLower = signedIn("acme", "s-1", "b-1", "u-1");
    const AppSession noStore = signedIn("ACME", std::nullopt, std::nullopt, "u-1");
    const std::string id = buildPosCartStorageId({.baseUrl = "https://a.test/", .session = &acme});
    // The address ignores letter case, but the tenant code does not: "ACME" and "acme" get
    // different ids.
    EXPECT_EQ(buildPosCartStorageId({.baseUrl = "https://A.TEST/", .session = &acme}), id);
    EXPECT_NE(buildPosCartStorageId({.baseUrl = "https://a.test/", .session = &acmeLower}), id);
    EXPECT_NE(buildPosCartStorageId({.baseUrl = "https://a.test/", .session = &noStore}), id);
    // A store and branch given as arguments fill in for a session that has neither, and yield the
    // id of the session that carries them itself.
    EXPECT_EQ(buildPosCartStorageId(
                  {.baseUrl = "https://a.test/", .branchId = "b-1", .session = &noStore, .storeId = "s-1"}),
              id);
    // A missing tenant and one whose code is blank must share one id.
    AppSession noTenant = acme;
    noTenant.tenant.reset();
    AppSession blankTenant = acme;
    blankTenant.tenant->code = " ";
    EXPECT_EQ(buildPosCartStorageId({.baseUrl = "https://a.test/", .session = &noTenant}),
              buildPosCartStorageId({.baseUrl = "https://a.test/", .session = &blankTenant}));
    // User ids of one, two and three bytes cover every remainder modulo 3, so base64 padding would
    // show in at least one key. The runs of '?' and '>' are bytes that standard base64 can turn
    // into '/' and '+'.
    for (const char* user : {"u", "uu", "uuu", "ü?>"}) {
        const AppSession s = signedIn("T", "s", "b", user);
        const std::string key = buildPosCartStorageId({.baseUrl = "https://a.test/?q=>>>", .session = &s});
        EXPECT_EQ(key.find_first_of("=+/"), std::string::npos) << key;
    }
}

// The rate is the same for every profile, since resolution is tested on id, flags and store only.
PosTaxProfile profile(std::string id, bool active, bool isDefault, std::optional<std::string> storeId) {
    PosTaxProfile p = test::taxProfile(16.5, false, std::move(id));
    p.isActive = active;
    p.isDefault = isDefault;
    p.storeId = std::move(storeId);
    return p;
}

std::optional<std::string> idOf(const std::optional<PosTaxProfile>& p) {
    return p ? std::optional(p->id) : std::nullopt;
}

TEST(TaxProfileResolution, DefaultProfile) {
    const std::vector<PosTaxProfile> ab = {profile("A", true, true, std::nullopt),
                                           profile("B", true, true, "s1")};
    // B wins although A stands first in the list, because a default of the asked store goes before
    // a storeless one. Another store, no store and an empty store id all end at A.
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(ab, "s1")), "B");
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(ab, "s2")), "A");
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(ab, std::nullopt)), "A");
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(ab, "")), "A");

    const std::vector<PosTaxProfile> cd = {profile("C", false, true, "s1"), profile("D", true, false, "s1")};
    // C is a default but inactive, D is active but no default. Both flags are needed, and there is
    // no fallback to just any profile.
    EXPECT_EQ(resolveDefaultTaxProfile(cd, "s1"), std::nullopt);

    // Ties go to the first in the list: G before H for "s1", and E before F for "s2", which also
    // shows that an empty store id on a profile counts as storeless.
    const std::vector<PosTaxProfile> twice = {profile("E", true, true, ""),
                                              profile("F", true, true, std::nullopt),
                                              profile("G", true, true, "s1"), profile("H", true, true, "s1")};
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(twice, "s1")), "G");
    EXPECT_EQ(idOf(resolveDefaultTaxProfile(twice, "s2")), "E");
    const std::vector<PosTaxProfile> storeOnly = {profile("S", true, true, "s1")};
    // A default bound to a store is not handed out when no store is asked for.
    EXPECT_EQ(resolveDefaultTaxProfile(storeOnly, std::nullopt), std::nullopt);
}

TEST(TaxProfileResolution, EffectiveProfile) {
    const std::vector<PosTaxProfile> profiles = {profile("t1", false, false, "s1"),
                                                 profile("def", true, true, "s1")};
    PosProduct product;
    product.storeId = "s1";
    product.taxProfile = profile("embedded", false, false, std::nullopt);
    product.taxProfileId = "t1";
    // The embedded profile wins although it is inactive and the product also names "t1".
    EXPECT_EQ(idOf(resolveEffectiveTaxProfile(product, profiles)), "embedded");
    product.taxProfile.reset();
    EXPECT_EQ(idOf(resolveEffectiveTaxProfile(product, profiles)), "t1");  // whatever its flags
    product.taxProfileId = "t9";
    // An id that is not in the list falls back to the default of the product's store, and so does
    // an empty id below.
    EXPECT_EQ(idOf(resolveEffectiveTaxProfile(product, profiles)), "def");
    product.taxProfileId = "";
    EXPECT_EQ(idOf(resolveEffectiveTaxProfile(product, profiles)), "def");
    product.storeId = "s2";
    // "def" belongs to "s1", so a product of "s2" is left without a profile.
    EXPECT_EQ(resolveEffectiveTaxProfile(product, profiles), std::nullopt);
}

}  // namespace
}  // namespace nelvo
