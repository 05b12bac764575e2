/*
 * Sends barcode, packaging, rule and template changes to the service and then brings the device's
 * copy in line. A product change ends in a refresh that fetches the product, adjusts its stock for
 * waiting sales and stores it, so the local row does not come from the request body. Rules and
 * templates need no second fetch, because the service's answer to the save is itself what gets
 * stored. Failures are not caught here; they reach the caller and end the steps that would follow.
 */
#include "features/barcodes/data/pos_barcode_repository.h"

#include "features/barcodes/data/barcode_local_store.h"
#include "features/barcodes/domain/barcode_manager_item.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

#include <set>
#include <stdexcept>

namespace nelvo {

// A QCoro task starts when it is created, so the change is already under way when it arrives here
// as an argument. If it throws, the refresh is not started.
template <class Answer>
QCoro::Task<PosProduct> PosBarcodeRepository::changeThenRefresh(QCoro::Task<Answer> change,
                                                                std::string productId) {
    // The answer only confirms the change; the product fetched next carries it.
    co_await std::move(change);
    co_return co_await refreshProduct(std::move(productId));
}

// Protection comes between fetch and store: stored as fetched, the product would lose the effect
// of local sales that are still waiting. If the fetch or the protection fails, the product is not
// stored.
QCoro::Task<PosProduct> PosBarcodeRepository::refreshProduct(std::string productId) {
    const std::shared_ptr<CatalogueLocalStore> local = local_;
    const std::shared_ptr<PosRepository> repository = repository_;
    QCoro::Task<PosProduct> fetching = remote_->fetchProduct(std::move(productId));
    PosProduct fetched = co_await std::move(fetching);
    QCoro::Task<PosProduct> protecting = repository->protectPendingSaleStock(std::move(fetched));
    PosProduct product = co_await std::move(protecting);
    // Copied and not moved, because the caller gets the same product back.
    QCoro::Task<void> storing = local->upsertProduct(product);
    co_await std::move(storing);
    co_return product;
}

QCoro::Task<PosProduct> PosBarcodeRepository::archiveProductBarcode(std::string barcodeId,
                                                                    std::string productId,
                                                                    bool deactivateOnly) {
    // In a coroutine the exception is held by the task, so it surfaces when the task is awaited
    // and not at the call.
    if (productId.empty()) {
        throw std::logic_error("Barcode archive response did not identify the product.");
    }
    QCoro::Task<PosBarcode> archiving = remote_->archiveProductBarcode(std::move(barcodeId), deactivateOnly);
    co_await std::move(archiving);
    co_return co_await refreshProduct(std::move(productId));
}

// The id is copied into both calls. The evaluation order of arguments is unspecified, so moving it
// into one could leave the other with an empty string.
QCoro::Task<PosProduct> PosBarcodeRepository::createProductBarcode(Json body, std::string productId) {
    co_return co_await changeThenRefresh(remote_->createProductBarcode(std::move(body), productId),
                                         productId);
}

QCoro::Task<PosProduct> PosBarcodeRepository::generateProductBarcode(Json body, std::string productId) {
    co_return co_await changeThenRefresh(remote_->generateProductBarcode(std::move(body), productId),
                                         productId);
}

QCoro::Task<PosProduct> PosBarcodeRepository::createPackagingLevel(Json body, std::string productId) {
    co_return co_await changeThenRefresh(remote_->createPackagingLevel(std::move(body), productId),
                                         productId);
}

QCoro::Task<PosProduct> PosBarcodeRepository::updatePackagingLevel(std::string packagingLevelId, Json body,
                                                                   std::string productId) {
    // The packaging level is addressed by its own id; the product id serves only the refresh.
    co_return co_await changeThenRefresh(
        remote_->updatePackagingLevel(std::move(packagingLevelId), std::move(body)), productId);
}

QCoro::Task<PosBarcodeBulkGenerateResult> PosBarcodeRepository::bulkGenerateMissingBarcodes(
    Json body, std::string storeId) {
    const std::shared_ptr<PosRepository> repository = repository_;
    QCoro::Task<PosBarcodeBulkGenerateResult> generating =
        remote_->bulkGenerateMissingBarcodes(std::move(body));
    PosBarcodeBulkGenerateResult result = co_await std::move(generating);
    std::vector<std::string> productIds;
    std::set<std::string> seen;
    for (const PosBarcode& barcode : result.barcodes) {
        // A product with three new barcodes is listed once, and barcodes without a product id are
        // left out. The limit below therefore counts products: 40 barcodes on 24 products are
        // still refreshed singly.
        if (barcode.storeProductId && !barcode.storeProductId->empty() &&
            seen.insert(*barcode.storeProductId).second) {
            productIds.push_back(*barcode.storeProductId);
        }
    }
    if (productIds.size() > kSingleRefreshLimit) {
        QCoro::Task<void> pulling = repository->bootstrapCatalog(std::move(storeId));
        co_await std::move(pulling);
        co_return result;
    }
    // A failed refresh ends the loop and reaches the caller in place of the result; products
    // stored before it stay stored.
    for (std::string& productId : productIds) {
        QCoro::Task<PosProduct> refreshing = refreshProduct(std::move(productId));
        co_await std::move(refreshing);
    }
    co_return result;
}

// A product the device does not have gives an empty list, just like one without barcodes.
QCoro::Task<std::vector<PosBarcode>> PosBarcodeRepository::productBarcodes(std::string productId) {
    QCoro::Task<std::optional<PosProduct>> reading = local_->readProduct(std::move(productId));
    const std::optional<PosProduct> product = co_await std::move(reading);
    co_return product ? productBarcodeList(*product) : std::vector<PosBarcode>{};
}

QCoro::Task<std::vector<PosBarcodeGenerationRule>> PosBarcodeRepository::generationRules(
    std::string storeId) {
    co_return co_await barcodes_->readBarcodeGenerationRules(std::move(storeId));
}

QCoro::Task<std::vector<PosBarcodeLabelTemplate>> PosBarcodeRepository::labelTemplates(std::string storeId) {
    co_return co_await barcodes_->readBarcodeLabelTemplates(std::move(storeId));
}

// The service's answer is stored, not the body that was sent. If the local write fails, the caller
// gets that failure although the service has already saved the rule.
QCoro::Task<PosBarcodeGenerationRule> PosBarcodeRepository::saveBarcodeGenerationRule(
    Json body, std::optional<std::string> ruleId) {
    const std::shared_ptr<BarcodeLocalStore> barcodes = barcodes_;
    QCoro::Task<PosBarcodeGenerationRule> saving =
        remote_->saveBarcodeGenerationRule(std::move(body), std::move(ruleId));
    PosBarcodeGenerationRule rule = co_await std::move(saving);
    QCoro::Task<void> storing = barcodes->upsertBarcodeGenerationRule(rule);
    co_await std::move(storing);
    co_return rule;
}

QCoro::Task<PosBarcodeLabelTemplate> PosBarcodeRepository::saveBarcodeLabelTemplate(
    Json body, std::optional<std::string> templateId) {
    const std::shared_ptr<BarcodeLocalStore> barcodes = barcodes_;
    QCoro::Task<PosBarcodeLabelTemplate> saving =
        remote_->saveBarcodeLabelTemplate(std::move(body), std::move(templateId));
    PosBarcodeLabelTemplate labelTemplate = co_await std::move(saving);
    QCoro::Task<void> storing = barcodes->upsertBarcodeLabelTemplate(labelTemplate);
    co_await std::move(storing);
    co_return labelTemplate;
}

}  // namespace nelvo
