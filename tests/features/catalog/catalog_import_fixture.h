/*
 * Fills the fake global catalogue before each test and reads back the browse and import requests
 * that the controller sends, so the tests can refer to fixed ids, prices and categories.
 */
#pragma once

#include "features/catalog/presentation/catalog_import_controller.h"
#include "features/products/product_editor_fixture.h"

#include "eventually.h"
#include "fake_global_catalog.h"

namespace nelvo::test {

// A signed-in product manager of store MAIN over a fake global catalogue of three products
// (Cola and Bread active, Tea a draft) and a two-level category tree.
class CatalogImportTest : public ProductEditorTest {
protected:
    void SetUp() override {
        ProductEditorTest::SetUp();
        // A reference into the service's state, so filling it here is enough, and a test may
        // replace a part of it before its first load.
        Json& catalogue = fakeGlobalCatalog(service);
        // The entries differ on purpose of coverage: prices come as a number and as the string
        // "2.50", the cost of 3.456 needs rounding, and c-3 has no barcode, category or cost.
        catalogue["products"] = Json::array(
            {{{"id", "c-1"},
              {"name", "Cola"},
              {"sku", "COLA-1"},
              {"primary_barcode", "5449"},
              {"category_id", "drinks"},
              {"category", {{"name", "Drinks"}}},
              {"default_price", 8},
              {"default_cost", 3.456},
              {"status", "active"},
              {"is_published", true},
              {"units", Json::array({{{"code", "BX"}, {"name", "Box"}, {"conversion_factor", 12}}})},
              {"variants", Json::array({{{"id", "v1"},
                                         {"name", "Zero"},
                                         {"option_values", {{"Sugar", "None"}}},
                                         {"price_adjustment", 0.5}}})}},
             {{"id", "c-2"},
              {"name", "Bread"},
              {"sku", "BRD-1"},
              {"category_id", "bakery"},
              {"category", {{"name", "Bakery"}}},
              {"default_price", "2.50"},
              {"default_cost", 1},
              {"status", "active"}},
             {{"id", "c-3"}, {"name", "Tea"}, {"status", "draft"}, {"default_price", 4}}});
        // Bakery sits under Food, so the tree has two top entries but three when flattened.
        catalogue["categories"] =
            Json::array({{{"id", "food"},
                          {"name", "Food"},
                          {"children", Json::array({{{"id", "bakery"}, {"name", "Bakery"}}})}},
                         {{"id", "drinks"}, {"name", "Drinks"}}});
    }

    std::vector<FakeRequest> browses() const { return service.requestsTo("GET", "/catalog/products"); }
    // Looks for the path with the real id in it, so an import of one product is never counted for
    // another.
    std::vector<FakeRequest> importsOf(const char* id) const {
        return service.requestsTo(
            "POST", QStringLiteral("/catalog/products/%1/import-to-store").arg(QLatin1String(id)));
    }
};

}  // namespace nelvo::test
