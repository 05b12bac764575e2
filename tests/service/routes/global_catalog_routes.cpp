/*
 * Plays the global catalogue for tests: it browses and shows catalogue products, lists categories
 * and imports a product into the store catalogue kept by fakeCatalog. Each handler needs a session
 * from fakeSessionOf and answers 401 without one. The data sits in the service's state under
 * "global_catalog", which fakeGlobalCatalog fills with empty defaults on first use, so tests and
 * handlers can call it in any order. Tests can also set delays by product id or search text, which
 * delayed() applies to the show and browse answers.
 */
#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_global_catalog.h"
#include "fake_service.h"

#include <QString>

#include <string>

// The global catalogue: products any store may browse and take over into its own catalogue with
// its overrides. Browsing answers one page; an import makes a store product from the catalogue
// product and the body, stores it with the store's products and answers it under "store_product".

namespace nelvo::test {

// Adds only the members that are missing, so products and categories set by a test are kept.
// "imports" counts the imports made so far and gives the next store product its id.
Json& fakeGlobalCatalog(FakeService& service) {
    // The store catalogue first: a member added to the state later would move this one.
    fakeCatalog(service);
    Json& catalog = service.state()["global_catalog"];
    for (const char* list : {"products", "categories"}) {
        if (!catalog.contains(list)) {
            catalog[list] = Json::array();
        }
    }
    if (!catalog.contains("imports")) {
        catalog["imports"] = 0;
    }
    return catalog;
}

// The delay stays set for all later requests for this id, and it also holds for the not found
// answer when no such product exists. Imports of the product are not delayed.
void delayGlobalProduct(FakeService& service, const std::string& id, int delayMs) {
    fakeGlobalCatalog(service)["delays"]["id:" + id] = delayMs;
}

// The text must match "q" as the request sends it, including case: a delay for "Tea" does not
// apply to a search for "tea", though both find the same products. An empty text delays browsing
// without a search.
void delayGlobalBrowse(FakeService& service, const std::string& query, int delayMs) {
    fakeGlobalCatalog(service)["delays"]["q:" + query] = delayMs;
}

// Builds the chain from the deepest category outwards and returns the outermost. With 3 levels it
// starts with "level-3", wraps it in "level-2" and then in "level-1"; only the deepest has no
// "children". Fewer than 2 levels give a single category.
Json globalCategoryChain(int levels) {
    Json tree{{"id", "level-" + std::to_string(levels)}, {"name", "Level " + std::to_string(levels)}};
    for (int level = levels - 1; level >= 1; --level) {
        tree = Json{{"id", "level-" + std::to_string(level)},
                    {"name", "Level " + std::to_string(level)},
                    {"children", Json::array({std::move(tree)})}};
    }
    return tree;
}

namespace {

FakeResponse delayed(FakeService& s, const std::string& key, FakeResponse response) {
    const Json& delays = fakeGlobalCatalog(s)["delays"];
    // The lookup above leaves a null member when no delay was ever set, so the type is checked
    // before the search.
    if (delays.is_object()) {
        const auto found = delays.find(key);
        if (found != delays.end() && found->is_number_integer()) {
            response.after(found->get<int>());
        }
    }
    return response;
}

FakeResponse unauthenticated() {
    return FakeResponse::json(401,
                              Json{{"message", "Unauthenticated."}, {"error_code", "auth_unauthenticated"}});
}

// Goes through QString so that letters outside ASCII are lowered too, which a byte by byte
// conversion of UTF-8 would not do.
std::string lowered(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// A missing member, a null and a value that is not text all read as empty, so callers need no type
// checks and odd records do not throw.
std::string textOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Expects a code that is not empty: textOf gives an empty text for a product without a primary
// barcode, which would equal an empty code. browse calls this only when a barcode was asked for.
bool hasCode(const Json& product, const std::string& code) {
    if (textOf(product, "primary_barcode") == code) {
        return true;
    }
    for (const Json& barcode : product.value("barcodes", Json::array())) {
        if (textOf(barcode, "barcode") == code) {
            return true;
        }
    }
    return false;
}

// "q" in the name or SKU (any case), the exact "barcode", "category_id" and "status"; at most
// "per_page" products.
FakeResponse browse(const FakeRequest& r, FakeService& s) {
    if (fakeSessionOf(r, s) == nullptr) {
        return unauthenticated();
    }
    const std::string query = lowered(r.query.queryItemValue("q").toStdString());
    const std::string barcode = r.query.queryItemValue("barcode").toStdString();
    const std::string categoryId = r.query.queryItemValue("category_id").toStdString();
    const std::string status = r.query.queryItemValue("status").toStdString();
    bool ok = false;
    const int perPage = r.query.queryItemValue("per_page").toInt(&ok);
    Json data = Json::array();
    for (const Json& product : fakeGlobalCatalog(s)["products"]) {
        // Only matching products count towards the limit. A missing or unreadable "per_page" sets
        // no limit, while 0 or less gives an empty list.
        if (ok && int(data.size()) >= perPage) {
            break;
        }
        const bool matchesQuery = query.empty() ||
                                  lowered(textOf(product, "name")).find(query) != std::string::npos ||
                                  lowered(textOf(product, "sku")).find(query) != std::string::npos;
        // A product must pass all the filters that were sent; an empty filter lets everything
        // through. Unlike the search text, category and status are compared with case.
        if (!matchesQuery || (!barcode.empty() && !hasCode(product, barcode)) ||
            (!categoryId.empty() && textOf(product, "category_id") != categoryId) ||
            (!status.empty() && textOf(product, "status") != status)) {
            continue;
        }
        data.push_back(product);
    }
    // The key takes the search text as sent, not the lowered one, to match the key that
    // delayGlobalBrowse writes.
    return delayed(s, "q:" + r.query.queryItemValue("q").toStdString(),
                   FakeResponse::ok(Json{{"data", std::move(data)}}));
}

const Json* catalogueProduct(FakeService& s, const std::string& id) {
    for (const Json& product : fakeGlobalCatalog(s)["products"]) {
        // Compares JSON values, so only a text id can match: a product stored with the number 7 is
        // not found by "7". The pointer leads into the state and must not be used after the
        // product list changes.
        if (product.value("id", Json()) == Json(id)) {
            return &product;
        }
    }
    return nullptr;
}

FakeResponse notFound() {
    return FakeResponse::json(404, Json{{"message", "Catalogue product not found."}});
}

FakeResponse showProduct(const FakeRequest& r, FakeService& s) {
    if (fakeSessionOf(r, s) == nullptr) {
        return unauthenticated();
    }
    const std::string id = r.params.value("id").toStdString();
    const Json* product = catalogueProduct(s, id);
    return delayed(s, "id:" + id,
                   product != nullptr ? FakeResponse::ok(Json{{"data", *product}}) : notFound());
}

FakeResponse categories(const FakeRequest& r, FakeService& s) {
    if (fakeSessionOf(r, s) == nullptr) {
        return unauthenticated();
    }
    return FakeResponse::ok(Json{{"data", fakeGlobalCatalog(s)["categories"]}});
}

// A null in the body counts as not set, but a zero or an empty text is a real override. With a
// default price of 250, a "price_override" of null gives 250 and one of 0 gives 0.
Json overridden(const Json& body, const char* key, const Json& fallback) {
    const auto found = body.find(key);
    return found != body.end() && !found->is_null() ? *found : fallback;
}

// The store product an import makes: the catalogue's values where the body sets none.
FakeResponse importProduct(const FakeRequest& r, FakeService& s) {
    if (fakeSessionOf(r, s) == nullptr) {
        return unauthenticated();
    }
    const Json body = r.json();
    if (!body.is_object() || textOf(body, "store_id").empty()) {
        return FakeResponse::json(422, Json{{"message", "The store id field is required."}});
    }
    const Json* found = catalogueProduct(s, r.params.value("id").toStdString());
    if (found == nullptr) {
        return notFound();
    }
    // A copy, so the writes to the state below cannot affect the values read from it.
    const Json source = *found;
    // The number is taken after the checks, so a refused import uses none. The first import gives
    // "imp-1"; importing the same product again gives "imp-2" and a second store product.
    const int number = fakeGlobalCatalog(s)["imports"].get<int>() + 1;
    fakeGlobalCatalog(s)["imports"] = number;
    Json barcodes = Json::array();
    // Only the barcodes in the body are taken over. The catalogue's own list is left out, though
    // its primary barcode is copied below.
    for (const Json& code : body.value("barcodes", Json::array())) {
        barcodes.push_back(code);
    }
    // Members read with overridden() fall back when the body holds null; those read with
    // body.value() fall back only when the member is absent, so a null sent for "is_active" is
    // stored as null.
    Json product{{"id", "imp-" + std::to_string(number)},
                 {"store_id", body["store_id"]},
                 {"central_catalog_item_id", source.value("id", Json())},
                 {"source_type", "catalog_projection"},
                 {"name", overridden(body, "name_override", source.value("name", Json()))},
                 {"sku", overridden(body, "sku_override", source.value("sku", Json()))},
                 {"local_reference_code", body.value("local_reference_code", Json())},
                 {"primary_barcode", source.value("primary_barcode", Json())},
                 {"price", overridden(body, "price_override", source.value("default_price", Json(0)))},
                 {"compare_at_price", body.value("compare_at_price_override", Json())},
                 {"cost", overridden(body, "cost_override", source.value("default_cost", Json(0)))},
                 {"stock_threshold_low", overridden(body, "stock_threshold_low", Json(0))},
                 {"stock_threshold_high", body.value("stock_threshold_high", Json())},
                 {"tax_profile_id", body.value("tax_profile_id", Json())},
                 {"is_active", body.value("is_active", Json(true))},
                 {"is_sellable", body.value("is_sellable", Json(true))},
                 {"barcodes", std::move(barcodes)}};
    // The copy for the store has to be made first, because the answer below moves the product
    // away.
    fakeCatalog(s)["products"].push_back(product);
    return FakeResponse::json(201, Json{{"message", "Imported."}, {"store_product", std::move(product)}});
}

const FakeRouteModule globalCatalogRoutes{"global_catalog", [](FakeService& s) {
                                              s.route("GET", "/catalog/products", browse);
                                              s.route("GET", "/catalog/products/:id", showProduct);
                                              s.route("GET", "/catalog/categories", categories);
                                              s.route("POST", "/catalog/products/:id/import-to-store",
                                                      importProduct);
                                          }};

}  // namespace
}  // namespace nelvo::test
