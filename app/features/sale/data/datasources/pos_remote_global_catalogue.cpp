/*
 * Reads catalogue products and categories from the service and imports one catalogue product into
 * a store. Each method takes its call settings from sessionCall, awaits one request on client_ and
 * turns the JSON answer into a model. The two list reads share getParsedJson and readListAnswer,
 * the single product is read from the answer's data object, and the import takes its result from a
 * key of its own. Nothing is kept here between calls.
 */
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include "core/json/paged_list_items.h"

#include "core/json/json_decode_error.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/service_answer.h"
#include "core/text/unicode_trim.h"
#include "core/value/mapped.h"

namespace nelvo {
namespace {

// Browsing asks for one page of this many; the import screens show no more at once.
constexpr int kCatalogPageSize = 48;

QString catalogProductPath(const std::string& id, const char16_t* pattern) {
    return apiPath(pattern, {QString::fromStdString(id)});
}

}  // namespace

QCoro::Task<std::vector<CatalogProductSnapshot>> PosRemoteDataSource::fetchCatalogProducts(
    CatalogProductFilter filter) {
    Json query = Json::object();
    // The trimmed text is a view, so it is copied into the query before the first suspension. A
    // search of "  milk " is sent as "milk", and one of blanks alone sends no "q" at all.
    if (const std::string_view text = trimUnicodeWhitespace(filter.query); !text.empty()) {
        query["q"] = std::string(text);
    }
    if (const std::string_view barcode = trimUnicodeWhitespace(filter.barcode); !barcode.empty()) {
        query["barcode"] = std::string(barcode);
    }
    // Category and status go out untrimmed; an absent value and an empty string both mean no
    // filter.
    if (filter.categoryId && !filter.categoryId->empty()) {
        query["category_id"] = *filter.categoryId;
    }
    if (filter.status && !filter.status->empty()) {
        query["status"] = *filter.status;
    }
    query["per_page"] = kCatalogPageSize;
    const ApiCall call = co_await sessionCall();
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
        client_->getParsedJson(QStringLiteral("catalog/products"), call, std::move(query));
    // This local pointer keeps the parsed document alive while the list is read from it and
    // mapped.
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    co_return mapped(readListAnswer(*answer, "catalog/products"), &CatalogProductSnapshot::fromApi);
}

QCoro::Task<std::vector<CatalogCategorySummary>> PosRemoteDataSource::fetchCatalogCategories() {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
        client_->getParsedJson(QStringLiteral("catalog/categories"), call);
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    co_return mapped(readListAnswer(*answer, "catalog/categories"), &CatalogCategorySummary::fromApi);
}

QCoro::Task<CatalogProductSnapshot> PosRemoteDataSource::fetchCatalogProduct(std::string catalogProductId) {
    const QString path = catalogProductPath(catalogProductId, u"catalog/products/{}");
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson(path, call);
    const Json answer = co_await std::move(fetching);
    co_return CatalogProductSnapshot::fromApi(dataObject(answer));
}

QCoro::Task<PosProduct> PosRemoteDataSource::importCatalogProduct(CatalogImportDraft draft,
                                                                  std::string catalogProductId,
                                                                  std::string storeId) {
    const QString path = catalogProductPath(catalogProductId, u"catalog/products/{}/import-to-store");
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> posting = client_->postJson(path, draft.importBody(storeId), call);
    const Json answer = co_await std::move(posting);
    // An answer that is not an object, has no "store_product", or holds something else there, such
    // as null, ends in the same JsonDecodeError, so PosProduct::fromApi is only given an object.
    const auto product = answer.is_object() ? answer.find("store_product") : answer.end();
    if (!answer.is_object() || product == answer.end() || !product->is_object()) {
        throw JsonDecodeError("store_product", "is missing");
    }
    co_return PosProduct::fromApi(*product);
}

}  // namespace nelvo
