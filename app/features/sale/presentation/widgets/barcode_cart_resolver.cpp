/*
 * Turns a scanned or typed code into a cart line by asking the port to look it up, choosing unit
 * and quantity, and letting the port add or configure the product. The scan, search and capture
 * entry points share one coroutine, which reports through callbacks and answers whether the code
 * matched. Whether the page is still shown is asked again after both awaits, because the page can
 * close while a lookup or a configuration is pending. The port and the texts are held by reference
 * across those awaits, so both must outlive the returned task.
 */
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"

#include "features/sale/domain/scanner/barcode_scan_quantity.h"
#include "features/sale/domain/scanner/scanner_line_key.h"
#include "features/sale/presentation/widgets/barcode_cart_port.h"
#include "l10n/app_localizations.h"

#include <memory>

namespace nelvo {

// A packaging level counts only through its unit code: if it names "BOX" and the product lists
// "PCS" and "BOX", the "BOX" unit is returned. If no listed unit has that code the result is
// empty, and the cart is asked to add the product without a unit.
std::optional<PosUnit> resolvedUnitForBarcode(const PosBarcodeResolution& resolution) {
    if (resolution.unit) {
        return resolution.unit;
    }
    if (!resolution.product || !resolution.packagingLevel || !resolution.packagingLevel->unitCode) {
        return std::nullopt;
    }
    for (const PosUnit& unit : resolution.product->units) {
        if (unit.code == *resolution.packagingLevel->unitCode) {
            return unit;
        }
    }
    return std::nullopt;
}

namespace {

// True when the code named one of the store's codes (resolved, or more than one product).
QCoro::Task<bool> resolveIntoCart(BarcodeCartPort& port, const AppLocalizations& texts,
                                  std::function<void(const QString& lineKey)> onLineAdded,
                                  std::function<void(const CameraScannerFeedback&)> onFeedback, QString code,
                                  bool reportNotFound) {
    const std::optional<std::string> storeId = port.activeStoreId();
    if (!storeId || storeId->empty()) {
        onFeedback({texts.posCorePoscamerascannerNoStoreSelected(),
                    texts.posCorePoscamerascannerSelectAnActiveStoreBeforeUsingCameraScanning(),
                    CameraScannerFeedbackTone::error});
        // Nothing was looked up, so the search gets false here and keeps its text; the scan path
        // gets true but discards the answer.
        co_return reportNotFound;
    }
    BarcodeLookupRequest request;
    request.code = code.toStdString();
    request.branchId = port.activeBranchId();
    request.storeId = *storeId;
    const PosBarcodeResolution resolution = co_await port.resolveBarcode(std::move(request));
    // Worked out before the page check, so the caller gets the same answer whether or not the page
    // closed during the lookup.
    const bool matched = resolution.isAmbiguous() || (resolution.isResolved() && resolution.product);
    if (!port.pageShown()) {
        co_return matched;
    }
    if (!resolution.isResolved() || !resolution.product) {
        if (resolution.isAmbiguous()) {
            onFeedback({texts.posCorePoscamerascannerBarcodeConflict(),
                        texts.posCorePoscamerascannerThisBarcodeMatchesMoreThanOneProductReviewBarcode(),
                        CameraScannerFeedbackTone::error});
        } else if (reportNotFound) {
            onFeedback({texts.posCorePoscamerascannerBarcodeNotFound(),
                        texts.posCorePoscamerascannerNoSellableProductMatchedValue(code),
                        CameraScannerFeedbackTone::error});
        }
        // Reached with false for an unknown code and with true for an ambiguous one, which was
        // reported but adds nothing.
        co_return matched;
    }
    const PosProduct& product = *resolution.product;
    const std::optional<PosUnit> unit = resolvedUnitForBarcode(resolution);
    const double quantity = barcodeScanQuantity(resolution.packagingLevel, unit);
    const bool added = co_await port.addOrConfigureProduct(product, port.activeBranchId(), unit,
                                                           resolution.variant, quantity);
    // The answer stays true when the cashier cancelled or nothing was added: the code did match,
    // so the search must not treat it as search text.
    if (!port.pageShown() || !added) {
        co_return true;
    }
    // The key is built from the same product, variant and unit that were handed to the port, so
    // that it can point at the line just added.
    onLineAdded(scannerLineKey(product.id,
                               resolution.variant ? std::optional(resolution.variant->id) : std::nullopt,
                               unit ? std::optional(unit->code) : std::nullopt));
    port.signalScanSuccess();
    const QString name = port.displayName(product);
    // A quantity of 1 shows the bare name; 6 shows the formatted quantity, a multiplication sign
    // and the name.
    const QString message =
        quantity == 1 ? name : port.formatQuantity(quantity) + QStringLiteral(" \u00D7 ") + name;
    onFeedback({texts.posCorePoscamerascannerAddedToCart(), message, CameraScannerFeedbackTone::success});
    co_return true;
}

}  // namespace

QCoro::Task<void> resolvePosBarcodeIntoCart(BarcodeCartPort& port, const AppLocalizations& texts,
                                            std::function<void(const QString& lineKey)> onLineAdded,
                                            std::function<void(const CameraScannerFeedback&)> onFeedback,
                                            QString code) {
    QCoro::Task<bool> resolving =
        resolveIntoCart(port, texts, std::move(onLineAdded), std::move(onFeedback), std::move(code), true);
    co_await std::move(resolving);
}

QCoro::Task<bool> resolveSearchTextIntoCart(BarcodeCartPort& port, const AppLocalizations& texts,
                                            std::function<void(const CameraScannerFeedback&)> onFeedback,
                                            QString code) {
    // The search has no line to highlight, so the key is dropped, and an unknown code stays silent
    // because reportNotFound is false.
    QCoro::Task<bool> resolving = resolveIntoCart(
        port, texts, [](const QString&) {}, std::move(onFeedback), std::move(code), false);
    co_return co_await std::move(resolving);
}

QCoro::Task<CaptureDecodeOutcome> resolveCapturedBarcodeIntoCart(BarcodeCartPort& port,
                                                                 const AppLocalizations& texts,
                                                                 QString code) {
    // Shared, because the callbacks are moved into another coroutine while this one still has to
    // read what they wrote. A field that no callback sets keeps its default, so closing the page
    // midway yields an outcome without feedback or key.
    auto outcome = std::make_shared<CaptureDecodeOutcome>();
    std::function<void(const QString&)> onLineAdded = [outcome](const QString& key) {
        outcome->highlightLineKey = key;
    };
    std::function<void(const CameraScannerFeedback&)> onFeedback =
        [outcome](const CameraScannerFeedback& feedback) { outcome->feedback = feedback; };
    co_await resolvePosBarcodeIntoCart(port, texts, std::move(onLineAdded), std::move(onFeedback),
                                       std::move(code));
    co_return *outcome;
}

}  // namespace nelvo
