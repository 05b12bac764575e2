/*
 * Links the scanner page to the state container, reading the provider it needs at each call, so a
 * store, branch or format switched meanwhile applies to the next scan. Lookups and adds are handed
 * back as tasks for the caller to await, while quantity changes and removals are started here
 * under a guard given the attached page. The line edits and the lookup are free coroutines that
 * take their data by value, so once suspended they do not reach back into the adapter.
 */
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"

#include "core/async/start_guarded.h"
#include "core/format/number_format.h"
#include "core/state/provider_container.h"
#include "features/barcodes/barcodes.h"
#include "features/products/products.h"
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "platform/haptic_feedback.h"
#include "settings/presentation/format_context_provider.h"

#include <stdexcept>

namespace nelvo {
namespace {

// Compiles against a cart controller with or without line edits; without them the panel's
// buttons fail through the error sink instead of doing nothing silently.
template <class Controller>
QCoro::Task<void> updateLineQuantity(std::shared_ptr<Controller> cart, std::string lineId, double quantity) {
    // The test depends on the template parameter, so the branch that does not apply is discarded
    // instead of failing to compile.
    if constexpr (requires { cart->updateQuantity(lineId, quantity); }) {
        (void)co_await cart->updateQuantity(std::move(lineId), quantity);
    } else {
        throw std::logic_error("The cart cannot change a line's quantity");
    }
    // Keeps this a coroutine in both branches. Without it the throwing branch would contain no
    // coroutine keyword, and the exception would leave the call itself instead of arriving through
    // the task.
    co_return;
}

template <class Controller>
QCoro::Task<void> removeCartLine(std::shared_ptr<Controller> cart, std::string lineId) {
    if constexpr (requires { cart->removeLine(lineId); }) {
        (void)co_await cart->removeLine(std::move(lineId));
    } else {
        throw std::logic_error("The cart cannot remove a line");
    }
    co_return;
}

// Takes the repository by value, so the frame shares ownership of it until the lookup has
// finished.
QCoro::Task<PosBarcodeResolution> lookUp(std::shared_ptr<PosBarcodeRepository> repository,
                                         BarcodeResolutionRequest request) {
    co_return co_await repository->resolveBarcode(std::move(request));
}

}  // namespace

PosScannerCartAdapter::PosScannerCartAdapter(ProviderContainer& container, ErrorSink reportError,
                                             ProductConfigurator configure)
    : container_(container), reportError_(std::move(reportError)), configure_(std::move(configure)) {}

std::optional<std::string> PosScannerCartAdapter::activeStoreId() const {
    return container_.read(activeStoreIdProvider);
}

std::optional<std::string> PosScannerCartAdapter::activeBranchId() const {
    return container_.read(activeBranchIdProvider);
}

// Not a coroutine itself: the request is filled and the repository read before the task is
// returned, so the adapter is not used after that.
QCoro::Task<PosBarcodeResolution> PosScannerCartAdapter::resolveBarcode(BarcodeLookupRequest request) {
    BarcodeResolutionRequest lookup;
    lookup.barcode = std::move(request.code);
    lookup.storeId = std::move(request.storeId);
    lookup.branchId = std::move(request.branchId);
    lookup.purpose = std::move(request.purpose);
    lookup.scanContext = std::move(request.scanContext);
    lookup.sourceChannel = std::move(request.sourceChannel);
    lookup.allowRemoteFallback = request.allowRemoteLookup;
    return lookUp(container_.read(posBarcodeRepositoryProvider), std::move(lookup));
}

QCoro::Task<bool> PosScannerCartAdapter::addOrConfigureProduct(PosProduct product,
                                                               std::optional<std::string> branchId,
                                                               std::optional<PosUnit> unit,
                                                               std::optional<PosVariant> variant,
                                                               double quantity) {
    // The configurator is copied, not moved, because the next scan needs it again.
    return addOrConfigureProductInPosCart(container_, std::move(product), std::move(branchId),
                                          std::move(unit), std::move(variant), quantity, configure_);
}

FormatContext PosScannerCartAdapter::format() const {
    return container_.read(formatContextProvider);
}

bool PosScannerCartAdapter::pageShown() const {
    // The pointer turns null when the page is destroyed, so a late result finds the page not shown
    // instead of touching a dead widget.
    return page_ && page_->isVisible();
}

QString PosScannerCartAdapter::displayName(const PosProduct& product) const {
    return QString::fromStdString(contentDisplayName(product, format().locale.canonicalLanguageCode()));
}

QString PosScannerCartAdapter::formatQuantity(double quantity) const {
    // Qualified because the member of the same name would hide the free function.
    return nelvo::formatQuantity(format(), quantity);
}

void PosScannerCartAdapter::signalScanSuccess() {
    mediumHapticPulse();
    container_.read(posScanSoundServiceProvider)->playSuccessUnawaited();
}

void PosScannerCartAdapter::updateQuantity(const std::string& lineId, double quantity) {
    // The id is copied into the coroutine's parameter, so the caller's reference may end as soon
    // as this returns.
    startGuarded(page_.data(),
                 updateLineQuantity(container_.notifier(cartControllerProvider), lineId, quantity), {},
                 reportError_, "scanner cart quantity");
}

void PosScannerCartAdapter::removeLine(const std::string& lineId) {
    startGuarded(page_.data(), removeCartLine(container_.notifier(cartControllerProvider), lineId), {},
                 reportError_, "scanner cart removal");
}

}  // namespace nelvo
