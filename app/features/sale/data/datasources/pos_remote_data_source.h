#pragma once

#include "core/json/json.h"
#include "core/json/paged_list_loop.h"
#include "features/barcodes/barcodes.h"
#include "features/catalog/catalog.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/sale_refund_request.h"

#include <QCoroTask>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;
struct ApiCall;

// The service side of the sale data. Every call is made for the stored session; without one (or
// with an empty token) it fails before any request with "No authenticated session is available.".
class PosRemoteDataSource {
public:
    // Products and customers come 100 to a page.
    static constexpr int kPageSize = 100;

    PosRemoteDataSource(std::shared_ptr<NelvoApiClient> client, std::shared_ptr<AuthLocalDataSource> auth,
                        ServiceListBounds bounds = {});

    // The store's products, handed to `take` a page at a time, in order, each once it is read, so
    // the caller need not hold the whole catalogue. The next page is fetched only once `take` is
    // done with the last; a failing `take` ends the fetch with its failure. The fetch's own
    // failures (a refused page, a bad record, a list past its bound) are reported after the pages
    // read before them were taken.
    using ProductPageTaker = std::function<QCoro::Task<void>(std::vector<PosProduct>)>;
    QCoro::Task<void> fetchProductPages(std::string storeId, ProductPageTaker take);
    // GET "products/{id}"; throws JsonDecodeError when the answer has no "data" object.
    QCoro::Task<PosProduct> fetchProduct(std::string productId);
    QCoro::Task<std::vector<PosCategory>> fetchCategories(std::string storeId);
    QCoro::Task<std::vector<PosCustomer>> fetchCustomers(std::string storeId);

    // POST "sales/preview" with the sale payload; the answer's "data" object. Throws
    // JsonDecodeError when the answer has none.
    QCoro::Task<Json> previewSale(Json payload);

    // POST "barcodes/resolve" with the code as given; the service decides what it matches. Throws
    // JsonDecodeError when the answer has no "data" object.
    QCoro::Task<PosBarcodeResolution> resolveBarcode(std::string barcode, std::optional<std::string> branchId,
                                                     bool log, std::string purpose, std::string scanContext,
                                                     std::string sourceChannel, std::string storeId);
    // The store's barcode configuration, one request each, no paging.
    QCoro::Task<std::vector<PosBarcodeGenerationRule>> fetchBarcodeGenerationRules(std::string storeId);
    QCoro::Task<std::vector<PosBarcodeLabelTemplate>> fetchBarcodeLabelTemplates(std::string storeId);

    // Catalogue writes (pos_remote_catalogue_writes.cpp). Ids go into paths as one encoded segment
    // each; "data" objects are read by the model's fromApi, and a missing one throws JsonDecodeError.
    // POST "products" without an id, PUT "products/{id}" with one.
    QCoro::Task<PosProduct> saveProduct(Json payload, std::optional<std::string> productId);
    QCoro::Task<void> deleteProduct(std::string productId);
    // The answer's top-level "url" as an absolute URL on the service, or its text as it came.
    QCoro::Task<std::string> uploadProductMedia(QByteArray bytes, QString fileName, std::string productId,
                                                std::string mediaType);
    QCoro::Task<PosCustomer> saveCustomer(std::optional<std::string> customerId, Json payload);

    // Barcodes and packaging levels of one product; the answers are read but only checked.
    QCoro::Task<PosBarcode> archiveProductBarcode(std::string barcodeId, bool deactivateOnly);
    QCoro::Task<PosBarcode> createProductBarcode(Json body, std::string productId);
    QCoro::Task<PosBarcode> generateProductBarcode(Json body, std::string productId);
    QCoro::Task<PosBarcodeBulkGenerateResult> bulkGenerateMissingBarcodes(Json body);
    QCoro::Task<PosPackagingLevel> createPackagingLevel(Json body, std::string productId);
    QCoro::Task<PosPackagingLevel> updatePackagingLevel(std::string packagingLevelId, Json body);
    QCoro::Task<PosBarcodeGenerationRule> saveBarcodeGenerationRule(Json body,
                                                                    std::optional<std::string> ruleId);
    QCoro::Task<PosBarcodeLabelTemplate> saveBarcodeLabelTemplate(Json body,
                                                                  std::optional<std::string> templateId);

    // Outside product data: suggestions by name, and one code looked up (404 reaches the caller).
    QCoro::Task<std::vector<ExternalProductSuggestion>> fetchExternalProductSuggestions(std::string query,
                                                                                        int limit);
    QCoro::Task<ExternalProductInfo> fetchExternalProductInfo(std::string code);

    // The global catalogue (pos_remote_global_catalogue.cpp): one page of products by the trimmed
    // query and barcode, the category tree, one product, and its import into a store, which answers
    // the new store product under "store_product" (a missing one throws JsonDecodeError).
    QCoro::Task<std::vector<CatalogProductSnapshot>> fetchCatalogProducts(CatalogProductFilter filter);
    QCoro::Task<std::vector<CatalogCategorySummary>> fetchCatalogCategories();
    QCoro::Task<CatalogProductSnapshot> fetchCatalogProduct(std::string catalogProductId);
    QCoro::Task<PosProduct> importCatalogProduct(CatalogImportDraft draft, std::string catalogProductId,
                                                 std::string storeId);

    // Tax profiles, sales as the service holds them, and the store logo
    // (pos_remote_sales_and_taxes.cpp).
    QCoro::Task<std::vector<PosTaxProfile>> fetchTaxProfiles(std::string storeId);
    QCoro::Task<PosTaxProfile> saveTaxProfile(Json body, std::optional<std::string> profileId);
    QCoro::Task<void> deleteTaxProfile(std::string profileId);
    QCoro::Task<Json> fetchSale(std::string saleId);
    // The refund's command id is the request's own: sending the same request again after a lost
    // answer is the same command to the service, not a second refund.
    QCoro::Task<Json> refundSale(SaleRefundRequest request);
    QCoro::Task<Json> voidSale(std::string reason, std::string saleId);
    QCoro::Task<std::string> uploadStoreLogo(QByteArray bytes, QString fileName, std::string storeId);

    const std::shared_ptr<NelvoApiClient>& client() const { return client_; }
    // The token and tenant code of the stored session; throws without one.
    QCoro::Task<ApiCall> sessionCall();

private:
    // The top-level "url" of an upload answer made absolute, or the text unchanged.
    std::string absoluteMediaUrl(const Json& answer) const;
    // Every page of a paged list of the store, each page's records read by `decode` on helper
    // threads while the next page is fetched; the models in page order, then record order.
    template <class Model>
    QCoro::Task<std::vector<Model>> fetchPaged(QString path, std::string storeId,
                                               std::function<Model(const Json&)> decode);
    // The same, each page's models handed to `take` as soon as the page and every page before it
    // are read, within `bounds`.
    template <class Model>
    QCoro::Task<void> fetchPagedEach(QString path, std::string storeId,
                                     std::function<Model(const Json&)> decode,
                                     std::function<QCoro::Task<void>(std::vector<Model>)> take,
                                     PagedListBounds bounds);
    // One unpaged list of the store, read by readListAnswer.
    QCoro::Task<std::vector<Json>> fetchStoreList(QString path, std::string storeId);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    // The customers are held whole in memory, the products staged on disk a page at a time.
    ServiceListBounds bounds_;
};

}  // namespace nelvo
