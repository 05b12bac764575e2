/*
 * Checks the step from a stored supplier to an editable form and on to the request body that saves
 * it. Editor fields come from a supplier record or, for a new supplier, from defaults; its product
 * links become drafts in a map keyed by product and variant. The drafts are then sorted into a
 * list, and supplierEditorBody joins fields and list into one JSON object. The short chip texts
 * for linked products are checked separately.
 */
#include "features/operations/domain/supplier_editor_form.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Sets only the product, variant and cost. The cost doubles as a marker that tells two links with
// the same key apart.
SupplierProductLinkRecord link(const std::string& product, std::optional<std::string> variant, double cost) {
    SupplierProductLinkRecord record;
    record.storeProductId = product;
    record.storeProductVariantId = std::move(variant);
    record.lastPurchaseCost = cost;
    return record;
}

TEST(SupplierEditorFormTest, TheBodyHasItsTwelveMembersInOrderAndBlanksAsNull) {
    SupplierEditorFields fields;
    fields.name = "  Acme Supply  ";
    fields.companyName = "   ";
    fields.phone = " 0991 ";
    fields.defaultCurrency = " usd ";
    fields.isActive = false;
    // The empty list of links must still yield a "links" member holding an empty array, not null
    // and not a missing key.
    const Json body = supplierEditorBody(fields, {});
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    // The expected order is not alphabetical, so this holds only while Json keeps its members in
    // the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "supplier_code", "company_name", "contact_person",
                                              "phone", "email", "address", "tax_number", "default_currency",
                                              "notes", "is_active", "links"}));
    EXPECT_EQ(body["name"], "Acme Supply");
    EXPECT_EQ(body["company_name"], nullptr);
    EXPECT_EQ(body["phone"], "0991");
    EXPECT_EQ(body["default_currency"], "usd") << "trimmed, case unchanged";
    EXPECT_EQ(body["is_active"], false);
    EXPECT_EQ(body["links"], Json::array());
}

// Two rules meet here. The store's currency is trimmed and put in upper case, so " mwk " gives
// MWK, and a missing or blank one gives USD. A supplier's own currency wins over that fallback and
// keeps its case, so "eur" stays "eur".
TEST(SupplierEditorFormTest, TheDefaultCurrencyIsTheStoresInUpperCaseElseUsd) {
    EXPECT_EQ(supplierDefaultCurrency(std::nullopt), "USD");
    EXPECT_EQ(supplierDefaultCurrency(std::string("  ")), "USD");
    EXPECT_EQ(supplierDefaultCurrency(std::string(" mwk ")), "MWK");
    SupplierRecord supplier;
    supplier.name = "S";
    EXPECT_EQ(SupplierEditorFields::of(supplier, "MWK").defaultCurrency, "MWK");
    supplier.defaultCurrency = "eur";
    EXPECT_EQ(SupplierEditorFields::of(supplier, "MWK").defaultCurrency, "eur");
    // Without a supplier the form is for a new one: it takes the fallback currency and starts
    // active.
    EXPECT_EQ(SupplierEditorFields::of(std::nullopt, "USD").defaultCurrency, "USD");
    EXPECT_TRUE(SupplierEditorFields::of(std::nullopt, "USD").isActive);
}

TEST(SupplierEditorFormTest, TwoVariantLinksOfOneProductStayTwoLinks) {
    SupplierRecord supplier;
    // Four links but three distinct keys: the two p1 links differ by variant, while both p2 links
    // have no variant and collide. The later p2 link wins, so its cost text is "4" and not "3".
    supplier.productLinks = {link("p1", "v-red", 1), link("p1", "v-blue", 2), link("p2", std::nullopt, 3),
                             link("p2", std::nullopt, 4)};
    const SupplierLinkDrafts drafts = supplierLinkDraftsOf(supplier, "USD");
    ASSERT_EQ(drafts.size(), 3u) << "two variants of p1 and the later link of p2";
    EXPECT_EQ(drafts.at(SupplierLinkKey{"p2", std::nullopt}).lastPurchaseCostText, "4");
    // The lookup knows no names, so sorting falls back to product ids and both p1 links come
    // before p2.
    const auto sorted = sortedSupplierLinkDrafts(drafts, [](const std::string&) { return std::nullopt; });
    const Json body = supplierEditorBody(SupplierEditorFields{}, sorted);
    ASSERT_EQ(body["links"].size(), 3u);
    EXPECT_EQ(body["links"][0]["store_product_id"], "p1");
    EXPECT_EQ(body["links"][1]["store_product_id"], "p1");
    // Compares the two variants only with each other, so the test does not depend on which of them
    // comes first.
    EXPECT_NE(body["links"][0]["store_product_variant_id"], body["links"][1]["store_product_variant_id"]);
}

TEST(SupplierEditorFormTest, LinksSortByLowerCasedProductNameElseByIdAndShowSixChips) {
    SupplierLinkDrafts drafts;
    // The insertion order differs from the expected one, and so does the order of the ids, in
    // which p-a would lead.
    for (const char* id : {"p-b", "p-a", "zz-missing", "p-c"}) {
        drafts.insert_or_assign(SupplierLinkKey{id, std::nullopt},
                                SupplierProductLinkDraft::forProduct(id, "USD"));
    }
    const std::map<std::string, std::string> names{{"p-a", "banana"}, {"p-b", "Apple"}, {"p-c", "cherry"}};
    const auto sorted =
        sortedSupplierLinkDrafts(drafts, [&](const std::string& id) -> std::optional<std::string> {
            const auto found = names.find(id);
            // The name is wrapped explicitly because std::nullopt and a plain string have no
            // common type for the conditional.
            return found == names.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    std::vector<std::string> order;
    for (const auto& draft : sorted) {
        order.push_back(draft.storeProductId);
    }
    // The sort keys are apple, banana, cherry and, for want of a name, the id zz-missing.
    EXPECT_EQ(order, (std::vector<std::string>{"p-b", "p-a", "p-c", "zz-missing"}));

    // At most six names are shown, followed by a count of the rest: 9 links give six names and
    // "+3", as 9 - 6 = 3. Exactly six links get no count.
    const struct {
        std::size_t links;
        std::vector<std::string> chips;
    } cases[] = {
        {0, {}},
        {6, {"n0", "n1", "n2", "n3", "n4", "n5"}},
        {7, {"n0", "n1", "n2", "n3", "n4", "n5", "+1"}},
        {9, {"n0", "n1", "n2", "n3", "n4", "n5", "+3"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < c.links; ++i) {
            shown.push_back("n" + std::to_string(i));
        }
        EXPECT_EQ(supplierLinkChipTexts(shown), c.chips) << c.links;
    }
}

}  // namespace
}  // namespace nelvo
