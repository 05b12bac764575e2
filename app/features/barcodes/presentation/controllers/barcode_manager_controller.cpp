/*
 * Each method takes what it needs from container_, starts one or more repository tasks and waits
 * for them, so a failure reaches the caller as an exception. The barcode changes discard the
 * product they get back; the caller runs invalidate() after a change so that the lists are read
 * again. Making a barcode primary goes another way than the other changes: it rewrites the flags
 * in the product's barcode list and saves the whole product.
 */
#include "features/barcodes/presentation/controllers/barcode_manager_controller.h"

#include "core/errors/nelvo_exception_handler.h"
#include "core/root/app_navigation.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

#include <stdexcept>

namespace nelvo {
namespace {

// Entries of one product's barcode list that stand for the same barcode in the same place.
bool sameBarcodeContext(const PosBarcode& a, const PosBarcode& b) {
    // All five fields must agree. The same code stored for two unit codes is two entries, and
    // marking one as primary leaves the other unmarked.
    return a.barcode == b.barcode && a.contextType == b.contextType && a.unitCode == b.unitCode &&
           a.variantKey == b.variantKey && a.packagingLevelId == b.packagingLevelId;
}

// The repository is taken by value, so the coroutine's frame keeps it alive while the read is
// suspended, even if the controller is gone by then.
QCoro::Task<PosProduct> readStoredProduct(std::shared_ptr<PosRepository> repository, std::string productId) {
    QCoro::Task<std::optional<PosProduct>> reading = repository->product(productId);
    std::optional<PosProduct> product = co_await std::move(reading);
    // An absent product becomes an exception here, so callers can use the result without testing
    // it.
    if (!product) {
        throw std::runtime_error("The product is no longer stored on this device.");
    }
    co_return std::move(*product);
}

}  // namespace

// Drops archived entries and marks as primary just those that match the chosen one. With entries A
// (primary), B and C (archived) and B chosen, the result is A unmarked and B marked. A primary in
// another context loses its mark as well, and if no remaining entry matches, the result has no
// primary.
std::vector<PosBarcode> barcodesWithPrimary(std::vector<PosBarcode> entries, const PosBarcode& chosen) {
    std::vector<PosBarcode> kept;
    for (PosBarcode& entry : entries) {
        if (entry.archivedAt) {
            continue;
        }
        entry.isPrimary = sameBarcodeContext(entry, chosen);
        kept.push_back(std::move(entry));
    }
    return kept;
}

// Not a coroutine itself: container_ is read during the call, and the returned task no longer
// depends on the controller.
QCoro::Task<PosProduct> BarcodeManagerController::storedProduct(std::string productId) const {
    return readStoredProduct(container_->read(posRepositoryProvider), std::move(productId));
}

// The flag picks between storing a code given in the body and having one generated from it.
QCoro::Task<void> BarcodeManagerController::addBarcode(Json body, std::string productId, bool manual) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<PosProduct> change = manual ? barcodes->createProductBarcode(body, productId)
                                            : barcodes->generateProductBarcode(body, productId);
    co_await std::move(change);
}

QCoro::Task<void> BarcodeManagerController::archiveBarcode(std::string barcodeId, std::string productId,
                                                           bool deactivate) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<PosProduct> change = barcodes->archiveProductBarcode(barcodeId, productId, deactivate);
    co_await std::move(change);
}

// Fetches the barcode list, moves the mark, then reads the product and saves both as one payload.
QCoro::Task<void> BarcodeManagerController::makePrimary(BarcodeManagerItem row) const {
    // Both repositories are taken before the first co_await. Nothing after it touches the
    // controller, which is also why the product is read through the free function and not through
    // storedProduct().
    const std::shared_ptr<PosRepository> repository = container_->read(posRepositoryProvider);
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    const std::string productId = row.product->id;
    QCoro::Task<std::vector<PosBarcode>> listing = barcodes->productBarcodes(productId);
    const std::vector<PosBarcode> kept = barcodesWithPrimary(co_await std::move(listing), row.barcode);
    // The payload carries the whole product: it is built from the product as stored now, so a
    // change that reached the device after the page loaded is not sent back over.
    QCoro::Task<PosProduct> reading = readStoredProduct(repository, productId);
    const PosProduct product = co_await std::move(reading);
    const Json payload = buildProductUpsertPayloadFromSnapshot(product, kept);
    QCoro::Task<PosProduct> saving = repository->saveProduct(payload, productId);
    co_await std::move(saving);
}

QCoro::Task<PosBarcodeBulkGenerateResult> BarcodeManagerController::bulkGenerate(Json body,
                                                                                 std::string storeId) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<PosBarcodeBulkGenerateResult> generating =
        barcodes->bulkGenerateMissingBarcodes(body, storeId);
    co_return co_await std::move(generating);
}

QCoro::Task<void> BarcodeManagerController::refreshConfiguration(std::string storeId) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<void> fetching = barcodes->bootstrapConfiguration(storeId);
    co_await std::move(fetching);
}

QCoro::Task<bool> BarcodeManagerController::refreshCatalog() const {
    return container_->read(posDataActionsProvider)->refreshProducts();
}

QCoro::Task<void> BarcodeManagerController::saveRule(Json body, std::optional<std::string> ruleId) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<PosBarcodeGenerationRule> saving = barcodes->saveBarcodeGenerationRule(body, ruleId);
    co_await std::move(saving);
}

QCoro::Task<void> BarcodeManagerController::saveTemplate(Json body,
                                                         std::optional<std::string> templateId) const {
    const std::shared_ptr<PosBarcodeRepository> barcodes = container_->read(posBarcodeRepositoryProvider);
    QCoro::Task<PosBarcodeLabelTemplate> saving = barcodes->saveBarcodeLabelTemplate(body, templateId);
    co_await std::move(saving);
}

// This method tolerates an empty container_; the others use it unchecked and need it to be set.
void BarcodeManagerController::invalidate() const {
    if (!container_) {
        return;
    }
    container_->invalidate(barcodeCatalogProductsProvider);
    container_->invalidate(barcodeGenerationRulesCatalogProvider);
    container_->invalidate(barcodeLabelTemplatesCatalogProvider);
    container_->invalidate(productCatalogProvider);
}

// Lets a caller show a failure in its own place, as the page does when it reopens a sheet after a
// refused save.
QString BarcodeManagerController::messageFor(const std::exception_ptr& error) const {
    return container_->read(nelvoExceptionHandlerProvider)->messageFor(error);
}

}  // namespace nelvo
