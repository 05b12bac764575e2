#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <algorithm>
#include <string>

// Catalogue writes: products and customers created, updated and deleted, product media, barcodes,
// packaging levels, barcode generation rules and label templates, and the outside product data.
// Records live in state()["catalog"] (fake_catalog.h) and state()["barcodes"]; new records get ids
// "srv-1", "srv-2"... Outside product data lives in state()["external_products"]: by code, the
// "data" of a lookup; under "suggestions", the list a name search answers.

namespace nelvo::test {
namespace {

FakeResponse notFound(const char* what) {
    return FakeResponse::json(404, Json{{"message", std::string(what) + " not found."}});
}

std::string newId(FakeService& s) {
    Json& counter = s.state()["next_record_id"];
    const int next = counter.is_number_integer() ? counter.get<int>() + 1 : 1;
    counter = next;
    return "srv-" + std::to_string(next);
}

Json* recordWithId(Json& list, const std::string& id) {
    for (Json& record : list) {
        if (record.value("id", Json()) == Json(id)) {
            return &record;
        }
    }
    return nullptr;
}

// The request's JSON object body, or an answer that refuses it.
std::optional<FakeResponse> refusal(const FakeRequest& r, FakeService& s) {
    // Every route passes here before it holds a record: the id counter made later, a new member of
    // the state, could copy the lists elsewhere under a route's references.
    if (!s.state().contains("next_record_id")) {
        s.state()["next_record_id"] = 0;
    }
    if (auto refused = fakeTenantCallRefusal(r)) {
        return refused;
    }
    if (r.method != "GET" && r.method != "DELETE" && !r.header("content-type").startsWith("multipart/") &&
        !r.json().is_object()) {
        return FakeResponse::json(422, Json{{"message", "The body must be a JSON object."}});
    }
    return std::nullopt;
}

// A new product has a stock row in every branch of its store; the stock it was made with comes in
// as an opening movement: each branch setting's own, else the product's in its store's first branch.
void openStock(FakeService& s, const Json& product) {
    fakeAddStockRows(s, product);
    const std::string storeId = fakeText(product, "store_id");
    const std::string productId = fakeText(product, "id");
    bool placed = false;
    const Json settings = product.value("branch_settings", Json::array());
    for (const Json& setting : settings.is_array() ? settings : Json::array()) {
        if (fakeNumber(setting, "stock_on_hand") > 0) {
            fakeChangeStock(s, {storeId,
                                fakeText(setting, "branch_id"),
                                productId,
                                {},
                                fakeNumber(setting, "stock_on_hand"),
                                "opening_stock",
                                productId});
            placed = true;
        }
    }
    if (!placed && fakeNumber(product, "stock_on_hand") > 0) {
        for (const Json& branch : fakeBranches(s)) {
            if (fakeText(branch, "store_id") == storeId) {
                fakeChangeStock(s, {storeId,
                                    fakeText(branch, "id"),
                                    productId,
                                    {},
                                    fakeNumber(product, "stock_on_hand"),
                                    "opening_stock",
                                    productId});
                break;
            }
        }
    }
}

// A product saved with a category name and no category id is filed under the store's category of
// that name (any case), which is made when the store has none yet.
void fileUnderNamedCategory(FakeService& s, Json& product) {
    const std::string name =
        QString::fromStdString(fakeText(product, "category_name")).trimmed().toStdString();
    if (!fakeText(product, "category_id").empty() || name.empty()) {
        return;
    }
    const std::string storeId = fakeText(product, "store_id");
    for (const Json& category : fakeCatalog(s)["categories"]) {
        if (fakeText(category, "store_id") == storeId &&
            QString::fromStdString(fakeText(category, "name"))
                    .compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
            product["category_id"] = fakeText(category, "id");
            return;
        }
    }
    const Json category{{"id", newId(s)}, {"store_id", storeId}, {"name", name}, {"is_active", true}};
    fakeCatalog(s)["categories"].push_back(category);
    product["category_id"] = category["id"];
}

// POST of a list creates a record from the body; PUT of ":id" merges the body into the stored one.
FakeHandler saveRecord(const char* list, const char* what) {
    return [list, what](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s)) {
            return *refused;
        }
        Json body = r.json();
        if (r.method == "POST") {
            // The id first: a new member of the state may copy the lists elsewhere.
            body["id"] = newId(s);
            if (std::string(list) == "customers") {
                fakeDeriveCustomerBalances(body);
            }
            if (std::string(list) == "products") {
                fileUnderNamedCategory(s, body);
            }
            fakeCatalog(s)[list].push_back(body);
            if (std::string(list) == "products") {
                openStock(s, body);
                body = *fakeFindById(fakeCatalog(s)[list], fakeText(body, "id"));
            }
            fakeTouchRecord(s, list, body);
            if (std::string(list) == "products") {
                body = fakeProductInBranch(s, std::move(body), fakeRequestBranch(s, r));
            }
            return FakeResponse::json(201, Json{{"data", body}});
        }
        if (std::string(list) == "products" && body.is_object()) {
            if (const Json* known = recordWithId(fakeCatalog(s)[list], r.params.value("id").toStdString())) {
                if (!body.contains("store_id")) {
                    body["store_id"] = known->value("store_id", Json());
                }
                fileUnderNamedCategory(s, body);
            }
        }
        Json& records = fakeCatalog(s)[list];
        Json* stored = recordWithId(records, r.params.value("id").toStdString());
        if (stored == nullptr) {
            return notFound(what);
        }
        for (const auto& [key, value] : body.items()) {
            if (key != "id") {
                (*stored)[key] = value;
            }
        }
        const std::string id = fakeText(*stored, "id");
        if (std::string(list) == "customers") {
            fakeDeriveCustomerBalances(*stored);
        }
        if (std::string(list) == "products") {
            // Stock is the shop's, moved by sales and receipts: an edit does not set it.
            fakeRefreshProductStock(s, id);
        }
        const Json saved = *fakeFindById(fakeCatalog(s)[list], id);
        fakeTouchRecord(s, list, saved);
        return FakeResponse::ok(Json{{"data", std::string(list) == "products"
                                                  ? fakeProductInBranch(s, saved, fakeRequestBranch(s, r))
                                                  : saved}});
    };
}

FakeResponse deleteProduct(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    Json& products = fakeCatalog(s)["products"];
    const Json id(r.params.value("id").toStdString());
    for (auto it = products.begin(); it != products.end(); ++it) {
        if (it->value("id", Json()) == id) {
            products.erase(it);
            return FakeResponse::ok(Json{{"message", "Deleted."}});
        }
    }
    return notFound("Product");
}

FakeResponse uploadMedia(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    const std::string id = r.params.value("id").toStdString();
    if (recordWithId(fakeCatalog(s)["products"], id) == nullptr) {
        return notFound("Product");
    }
    if (!r.body.contains("name=\"image\"") || !r.body.contains("name=\"type\"")) {
        return FakeResponse::json(422, Json{{"message", "The image and type fields are required."}});
    }
    return FakeResponse::ok(Json{{"url", "/storage/products/" + id + "/" + newId(s) + ".jpg"}});
}

Json& barcodeState(FakeService& s, const char* list) {
    Json& state = s.state()["barcodes"];
    if (!state.is_object()) {
        state = Json::object();
    }
    if (!state.contains(list)) {
        state[list] = Json::array();
    }
    return state[list];
}

// A barcode of the product: the body as given, with the service's id and the product's id, kept in
// the product's "barcodes" so a fresh copy of the product carries it.
FakeHandler addBarcode(bool generate) {
    return [generate](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s)) {
            return *refused;
        }
        const std::string productId = r.params.value("id").toStdString();
        Json* product = recordWithId(fakeCatalog(s)["products"], productId);
        if (product == nullptr) {
            return notFound("Product");
        }
        Json barcode = r.json();
        barcode["id"] = newId(s);
        barcode["store_product_id"] = productId;
        if (generate) {
            barcode["barcode"] = "200" + std::string(barcode["id"].get<std::string>()).substr(4);
        } else if (!barcode.contains("barcode") || !barcode["barcode"].is_string()) {
            return FakeResponse::json(422, Json{{"message", "The barcode field is required."}});
        }
        barcode["is_active"] = true;
        (*product)["barcodes"].push_back(barcode);
        return FakeResponse::json(201, Json{{"data", barcode}});
    };
}

FakeHandler changeBarcode(bool archive) {
    return [archive](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s)) {
            return *refused;
        }
        const Json id(r.params.value("id").toStdString());
        for (Json& product : fakeCatalog(s)["products"]) {
            for (Json& barcode : product["barcodes"]) {
                if (barcode.value("id", Json()) == id) {
                    barcode["is_active"] = false;
                    if (archive) {
                        barcode["archived_at"] = "2025-12-06T10:00:00Z";
                    }
                    return FakeResponse::ok(Json{{"data", barcode}});
                }
            }
        }
        return notFound("Barcode");
    };
}

// One generated barcode for each listed product (or each product of the store) that has none.
FakeResponse bulkGenerate(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    const Json body = r.json();
    const std::string storeId = body.value("store_id", std::string());
    const Json ids = body.value("product_ids", Json::array());
    Json created = Json::array();
    int skipped = 0;
    // By index, with the list looked up again after each new id: taking an id may add a member
    // to the state and move the list a reference would still point at.
    for (std::size_t i = 0; i < fakeCatalog(s)["products"].size(); ++i) {
        const Json product = fakeCatalog(s)["products"][i];
        if (product.value("store_id", std::string()) != storeId) {
            continue;
        }
        if (!ids.empty() && std::find(ids.begin(), ids.end(), product.value("id", Json())) == ids.end()) {
            continue;
        }
        if (product.contains("barcodes") && !product.at("barcodes").empty()) {
            ++skipped;
            continue;
        }
        Json barcode{
            {"id", newId(s)}, {"store_product_id", product.value("id", Json())}, {"is_active", true}};
        barcode["barcode"] = "210" + barcode["id"].get<std::string>().substr(4);
        fakeCatalog(s)["products"][i]["barcodes"] = Json::array({barcode});
        created.push_back(barcode);
    }
    return FakeResponse::ok(
        Json{{"data",
              {{"created_count", int(created.size())}, {"skipped_count", skipped}, {"barcodes", created}}}});
}

FakeResponse createPackaging(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    Json* product = recordWithId(fakeCatalog(s)["products"], r.params.value("id").toStdString());
    if (product == nullptr) {
        return notFound("Product");
    }
    Json level = r.json();
    level["id"] = newId(s);
    level["store_product_id"] = (*product)["id"];
    (*product)["packaging_levels"].push_back(level);
    return FakeResponse::json(201, Json{{"data", level}});
}

FakeResponse updatePackaging(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    const Json id(r.params.value("id").toStdString());
    for (Json& product : fakeCatalog(s)["products"]) {
        for (Json& level : product["packaging_levels"]) {
            if (level.value("id", Json()) == id) {
                const Json body = r.json();
                for (const auto& [key, value] : body.items()) {
                    level[key] = value;
                }
                level["id"] = id;
                return FakeResponse::ok(Json{{"data", level}});
            }
        }
    }
    return notFound("Packaging level");
}

FakeHandler saveConfiguration(const char* list) {
    return [list](const FakeRequest& r, FakeService& s) {
        if (auto refused = refusal(r, s)) {
            return *refused;
        }
        Json body = r.json();
        if (r.method == "POST") {
            // The id first: a new member of the state may copy the lists elsewhere.
            body["id"] = newId(s);
            barcodeState(s, list).push_back(body);
            return FakeResponse::json(201, Json{{"data", body}});
        }
        Json& records = barcodeState(s, list);
        Json* stored = recordWithId(records, r.params.value("id").toStdString());
        if (stored == nullptr) {
            return notFound("Record");
        }
        body["id"] = (*stored)["id"];
        *stored = body;
        return FakeResponse::ok(Json{{"data", body}});
    };
}

Json& externalProducts(FakeService& s) {
    Json& state = s.state()["external_products"];
    if (!state.is_object()) {
        state = Json{{"codes", Json::object()}, {"suggestions", Json::array()}};
    }
    return state;
}

FakeResponse externalSearch(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    bool ok = false;
    const int limit = r.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
    Json data = Json::array();
    for (const Json& suggestion : externalProducts(s)["suggestions"]) {
        if (ok && int(data.size()) >= limit) {
            break;
        }
        data.push_back(suggestion);
    }
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse externalLookup(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r, s)) {
        return *refused;
    }
    const std::string code = r.params.value("code").toStdString();
    const Json& codes = externalProducts(s)["codes"];
    if (!codes.contains(code)) {
        return notFound("Product data");
    }
    return FakeResponse::ok(Json{{"data", codes[code]}});
}

const FakeRouteModule catalogWriteRoutes{
    "catalog_writes", [](FakeService& s) {
        s.route("POST", "/products", saveRecord("products", "Product"));
        s.route("PUT", "/products/:id", saveRecord("products", "Product"));
        s.route("DELETE", "/products/:id", deleteProduct);
        s.route("POST", "/products/:id/media", uploadMedia);
        s.route("POST", "/customers", saveRecord("customers", "Customer"));
        s.route("PUT", "/customers/:id", saveRecord("customers", "Customer"));
        s.route("POST", "/products/:id/barcodes", addBarcode(false));
        s.route("POST", "/products/:id/barcodes/generate", addBarcode(true));
        s.route("PATCH", "/barcodes/:id/archive", changeBarcode(true));
        s.route("PATCH", "/barcodes/:id/deactivate", changeBarcode(false));
        s.route("POST", "/barcodes/bulk-generate-missing", bulkGenerate);
        s.route("POST", "/products/:id/packaging-levels", createPackaging);
        s.route("PUT", "/packaging-levels/:id", updatePackaging);
        s.route("POST", "/barcode-generation-rules", saveConfiguration("rules"));
        s.route("PUT", "/barcode-generation-rules/:id", saveConfiguration("rules"));
        s.route("POST", "/barcode-label-templates", saveConfiguration("templates"));
        s.route("PUT", "/barcode-label-templates/:id", saveConfiguration("templates"));
        s.route("GET", "/catalog/products/external-search", externalSearch);
        s.route("GET", "/catalog/products/external-lookup/:code", externalLookup);
    }};

}  // namespace
}  // namespace nelvo::test
