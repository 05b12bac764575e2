#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_list_index.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The catalogue: a store's products and categories, its customers and its branch stock rows. Lists of
// products and customers come a page at a time with "meta" naming the page and the last page; categories come
// in one answer.

namespace nelvo::test {
namespace {

FakeResponse unauthenticated() {
    return FakeResponse::json(401,
                              Json{{"message", "Unauthenticated."}, {"error_code", "auth_unauthenticated"}});
}

bool ofStore(const Json& record, const std::string& storeId) {
    const auto found = record.find("store_id");
    return found != record.end() && found->is_string() && found->get<std::string>() == storeId;
}

std::int64_t positiveNumber(const FakeRequest& r, const char* key, std::int64_t fallback) {
    bool ok = false;
    const qlonglong value = r.query.queryItemValue(key).toLongLong(&ok);
    return ok && value > 0 ? std::int64_t(value) : fallback;
}

// One page of the store's records of `list`; inactive ones only when "include_inactive" is true,
// those of one branch when "branch_id" is given. A page takes the time of its own records, whatever
// its number: the store's records are found through an index kept between requests.
FakeResponse pageOf(const FakeRequest& r, FakeService& svc, const char* list) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    const std::string storeId = r.query.queryItemValue("store_id").toStdString();
    const bool inactive = r.query.queryItemValue("include_inactive") == "true" ||
                          r.query.queryItemValue("include_inactive") == "1";
    const std::string branchId = r.query.queryItemValue("branch_id").toStdString();
    const std::int64_t perPage = std::min<std::int64_t>(positiveNumber(r, "per_page", 100), 500);
    // Far past any list, and small enough that the page's first position is a number.
    const std::int64_t page = std::min<std::int64_t>(positiveNumber(r, "page", 1), std::int64_t(1) << 40);
    // A till sees its products' stock as its own branch holds it.
    const bool products = std::string(list) == "products";
    const std::string tillBranch = products ? fakeRequestBranch(svc, r) : std::string();
    const std::int64_t first = (page - 1) * perPage;
    Json data = Json::array();
    std::int64_t total = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Json& records = fakeCatalog(svc)[list];
        const std::vector<std::size_t>& positions =
            fakeStoreRecordPositions(svc, list, storeId, inactive, branchId);
        total = std::int64_t(positions.size());
        data = Json::array();
        bool current = true;
        for (std::int64_t i = first; i < std::min(total, first + perPage) && current; ++i) {
            const std::size_t at = positions[std::size_t(i)];
            current = at < records.size() && fakeRecordOfPage(records[at], storeId, inactive, branchId);
            if (current) {
                data.push_back(products ? fakeProductInBranch(svc, records[at], tillBranch) : records[at]);
            }
        }
        if (current) {
            break;
        }
        // A record changed in place since the index was made: it is made again.
        fakeForgetStoreRecordPositions(svc, list);
    }
    const std::int64_t lastPage = std::max<std::int64_t>(1, (total + perPage - 1) / perPage);
    return FakeResponse::jsonApart(
        200,
        Json{{"data", std::move(data)},
             {"meta",
              {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

const FakeRouteModule catalogRoutes{
    "catalog", [](FakeService& s) {
        s.route("GET", "/products",
                [](const FakeRequest& r, FakeService& svc) { return pageOf(r, svc, "products"); });
        s.route("GET", "/products/:id", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            for (const Json& product : fakeCatalog(svc)["products"]) {
                if (product.value("id", Json()) == Json(r.params.value("id").toStdString())) {
                    return FakeResponse::ok(
                        Json{{"data", fakeProductInBranch(svc, product, fakeRequestBranch(svc, r))}});
                }
            }
            return FakeResponse::json(404, Json{{"message", "Product not found."}});
        });
        s.route("GET", "/inventory/stocks",
                [](const FakeRequest& r, FakeService& svc) { return pageOf(r, svc, "inventory_stocks"); });
        s.route("GET", "/customers",
                [](const FakeRequest& r, FakeService& svc) { return pageOf(r, svc, "customers"); });
        s.route("GET", "/product-categories", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            const std::string storeId = r.query.queryItemValue("store_id").toStdString();
            Json data = Json::array();
            for (const Json& category : fakeCatalog(svc)["categories"]) {
                if (ofStore(category, storeId) || category.value("store_id", Json()).is_null()) {
                    data.push_back(category);
                }
            }
            return FakeResponse::ok(Json{{"data", std::move(data)}});
        });
    }};

}  // namespace
}  // namespace nelvo::test
