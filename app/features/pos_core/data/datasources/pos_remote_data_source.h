#pragma once

#include "core/json/json.h"
#include "features/pos_core/domain/pos_barcode_generation_rule.h"
#include "features/pos_core/domain/pos_barcode_label_template.h"
#include "features/pos_core/domain/pos_barcode_resolution.h"
#include "features/pos_core/domain/pos_category.h"
#include "features/pos_core/domain/pos_customer.h"
#include "features/pos_core/domain/pos_product.h"

#include <QCoroTask>
#include <QString>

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
    // A service that keeps naming further pages cannot keep a refresh running for ever.
    static constexpr int kMaxPages = 10'000;

    PosRemoteDataSource(std::shared_ptr<NelvoApiClient> client, std::shared_ptr<AuthLocalDataSource> auth);

    QCoro::Task<std::vector<PosProduct>> fetchProducts(std::string storeId);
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

    const std::shared_ptr<NelvoApiClient>& client() const { return client_; }
    // The token and tenant code of the stored session; throws without one.
    QCoro::Task<ApiCall> sessionCall();

private:
    using ItemSink = std::function<void(const Json& item)>;
    QCoro::Task<void> fetchPaged(QString path, std::string storeId, ItemSink sink);
    // One unpaged list of the store; "data" absent gives none, present it must hold objects only.
    QCoro::Task<std::vector<Json>> fetchStoreList(QString path, std::string storeId);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

}  // namespace nelvo
