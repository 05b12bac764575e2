#pragma once

#include "core/json/json.h"
#include "features/barcodes/domain/pos_barcode_bulk_generate_result.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"
#include "features/products/products.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class BarcodeLocalStore;
class CatalogueLocalStore;
class PosRemoteDataSource;
class PosRepository;

// One scanned or typed code, and who asks.
struct BarcodeResolutionRequest {
    std::string barcode{};
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::string purpose = "sale";
    std::string scanContext{};
    std::string sourceChannel{};
    bool allowRemoteFallback = false;
    bool log = false;
};

// Barcodes of the sale data: codes resolved on the device first and at the service only when the
// device has no single answer, and the store's barcode configuration kept as the service has it.
class PosBarcodeRepository {
public:
    // The catalogue stores what the service answers with; the barcode store holds the index
    // look-ups, rules and templates.
    PosBarcodeRepository(std::shared_ptr<CatalogueLocalStore> local,
                         std::shared_ptr<BarcodeLocalStore> barcodes,
                         std::shared_ptr<PosRemoteDataSource> remote,
                         std::shared_ptr<PosRepository> repository);

    // A local match answers at once. Otherwise, when allowed, the service's answer, whose product
    // is stored on the way; whatever goes wrong there, the local answer. A failed local lookup
    // reaches the caller.
    QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeResolutionRequest request);
    // The store's generation rules and label templates from the service, each replacing the local
    // copy. Nothing is deleted unless both answers were read.
    QCoro::Task<void> bootstrapConfiguration(std::string storeId);

    // Barcode and packaging changes (pos_barcode_repository_writes.cpp): the service makes the
    // change, then the product is fetched again and stored, so its barcodes, packaging levels and
    // barcode index are the service's. The service decides every code; none is computed here.
    // The product id must name the product before anything is sent: without it the change would
    // be made on the service but never reach the local copy.
    QCoro::Task<PosProduct> archiveProductBarcode(std::string barcodeId, std::string productId,
                                                  bool deactivateOnly = false);
    QCoro::Task<PosProduct> createProductBarcode(Json body, std::string productId);
    QCoro::Task<PosProduct> generateProductBarcode(Json body, std::string productId);
    // The products that got barcodes are refreshed one after another; from 25 products on, the
    // store's whole catalogue is pulled once instead.
    QCoro::Task<PosBarcodeBulkGenerateResult> bulkGenerateMissingBarcodes(Json body, std::string storeId);
    QCoro::Task<PosProduct> createPackagingLevel(Json body, std::string productId);
    QCoro::Task<PosProduct> updatePackagingLevel(std::string packagingLevelId, Json body,
                                                 std::string productId);
    // Local only.
    QCoro::Task<std::vector<PosBarcode>> productBarcodes(std::string productId);
    // The product from the service, its local stock kept while its sales wait, stored.
    QCoro::Task<PosProduct> refreshProduct(std::string productId);

    // The store's rules and templates as stored; saves go to the service, then into the table.
    QCoro::Task<std::vector<PosBarcodeGenerationRule>> generationRules(std::string storeId);
    QCoro::Task<std::vector<PosBarcodeLabelTemplate>> labelTemplates(std::string storeId);
    QCoro::Task<PosBarcodeGenerationRule> saveBarcodeGenerationRule(
        Json body, std::optional<std::string> ruleId = std::nullopt);
    QCoro::Task<PosBarcodeLabelTemplate> saveBarcodeLabelTemplate(
        Json body, std::optional<std::string> templateId = std::nullopt);

    // From this many products on, a bulk generation pulls the whole catalogue.
    static constexpr std::size_t kSingleRefreshLimit = 24;

private:
    template <class Answer>
    QCoro::Task<PosProduct> changeThenRefresh(QCoro::Task<Answer> change, std::string productId);

    std::shared_ptr<CatalogueLocalStore> local_;
    std::shared_ptr<BarcodeLocalStore> barcodes_;
    std::shared_ptr<PosRemoteDataSource> remote_;
    std::shared_ptr<PosRepository> repository_;
};

}  // namespace nelvo
