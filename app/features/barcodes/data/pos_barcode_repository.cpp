/*
 * Answers a scanned code from the device's barcode index and asks the service only when there is
 * no single local match and the caller allows it. A product in the service's answer is written to
 * the catalogue before the answer is returned. The bootstrap fetches rules and templates side by
 * side and writes them only after both have arrived. Failures of the service lookup are logged and
 * end in the local result, while bootstrap failures reach the caller.
 */
#include "features/barcodes/data/pos_barcode_repository.h"

#include "core/logging/nelvo_logger.h"
#include "features/barcodes/data/barcode_local_store.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

#include <exception>

namespace nelvo {
namespace {

// Built on first use and then shared; a function-local static is initialized once even when
// threads race for it.
const NelvoLogger& logger() {
    static const NelvoLogger instance("PosBarcodeRepository");
    return instance;
}

}  // namespace

PosBarcodeRepository::PosBarcodeRepository(std::shared_ptr<CatalogueLocalStore> local,
                                           std::shared_ptr<BarcodeLocalStore> barcodes,
                                           std::shared_ptr<PosRemoteDataSource> remote,
                                           std::shared_ptr<PosRepository> repository)
    : local_(std::move(local)),
      barcodes_(std::move(barcodes)),
      remote_(std::move(remote)),
      repository_(std::move(repository)) {}

QCoro::Task<PosBarcodeResolution> PosBarcodeRepository::resolveBarcode(BarcodeResolutionRequest request) {
    // These are used after the coroutine has been suspended, so it holds its own references and
    // they live on even if the repository is destroyed meanwhile.
    const std::shared_ptr<CatalogueLocalStore> local = local_;
    const std::shared_ptr<PosRemoteDataSource> remote = remote_;
    const std::shared_ptr<PosRepository> repository = repository_;
    QCoro::Task<PosBarcodeResolution> lookingUp =
        barcodes_->resolveBarcode(request.barcode, request.branchId, request.storeId);
    PosBarcodeResolution found = co_await std::move(lookingUp);
    if (found.isResolved() || !request.allowRemoteFallback) {
        co_return found;
    }
    try {
        QCoro::Task<PosBarcodeResolution> asking =
            remote->resolveBarcode(request.barcode, request.branchId, request.log, request.purpose,
                                   request.scanContext, request.sourceChannel, request.storeId);
        PosBarcodeResolution answered = co_await std::move(asking);
        // The stock is adjusted for waiting sales before the catalogue sees the product. A failure
        // in these steps also lands in the catch below and gives the local result.
        if (answered.product) {
            QCoro::Task<PosProduct> protecting = repository->protectPendingSaleStock(*answered.product);
            PosProduct product = co_await std::move(protecting);
            QCoro::Task<void> storing = local->upsertProduct(std::move(product));
            co_await std::move(storing);
        }
        // With two local products on one code and a service that knows none, the ambiguous local
        // result says more than not_found and is kept. Other service answers replace it.
        if (answered.status == "not_found" && found.isAmbiguous()) {
            co_return found;
        }
        co_return answered;
    } catch (...) {
        // The cashier keeps scanning on what the device knows; the service is asked again next time.
        logger().warning("barcode_remote_lookup_failed", Json{{"storeId", request.storeId}},
                         errorText(std::current_exception()));
    }
    co_return found;
}

QCoro::Task<void> PosBarcodeRepository::bootstrapConfiguration(std::string storeId) {
    const std::shared_ptr<BarcodeLocalStore> barcodes = barcodes_;
    const std::shared_ptr<PosRemoteDataSource> remote = remote_;
    QCoro::Task<std::vector<PosBarcodeGenerationRule>> fetchingRules =
        remote->fetchBarcodeGenerationRules(storeId);
    QCoro::Task<std::vector<PosBarcodeLabelTemplate>> fetchingTemplates =
        remote->fetchBarcodeLabelTemplates(storeId);
    // Both requests are in flight before either is awaited, and both have ended before a failure
    // of either is passed on.
    std::exception_ptr failure;
    std::vector<PosBarcodeGenerationRule> rules;
    std::vector<PosBarcodeLabelTemplate> templates;
    try {
        rules = co_await std::move(fetchingRules);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        templates = co_await std::move(fetchingTemplates);
    } catch (...) {
        // When both requests fail, the exception of the rules is the one passed on.
        failure = failure ? failure : std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The two writes are separate transactions: if the second fails, the new rules stay beside the
    // old templates.
    QCoro::Task<void> replacingRules = barcodes->replaceBarcodeGenerationRules(std::move(rules), storeId);
    co_await std::move(replacingRules);
    QCoro::Task<void> replacingTemplates =
        barcodes->replaceBarcodeLabelTemplates(storeId, std::move(templates));
    co_await std::move(replacingTemplates);
}

}  // namespace nelvo
