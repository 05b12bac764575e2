/*
 * Runs the camera scanner as a full-screen route and returns the codes it captured. The page
 * passes each code to a ProductBarcodeScanCollector, whose outcome either closes the scanner or
 * gives feedback to show. The coroutine sleeps until the route has closed and then reads the codes
 * from the collector, which it shares with the page's callback.
 */
#include "features/products/presentation/product_editor/product_editor_barcode_scan.h"

#include "core/errors/central_error_handler.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "core/time/one_shot_timer.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "features/barcodes/barcodes.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/camera/camera_platform.h"
#include "platform/services/desktop_platform_services.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace nelvo {

// Both callbacks may be empty: no sound is then played, and the feedback carries an empty message.
ProductBarcodeScanCollector::ProductBarcodeScanCollector(bool bulk, std::function<void()> playSound,
                                                         std::function<QString(qint64)> countMessage)
    : bulk_(bulk), playSound_(std::move(playSound)), countMessage_(std::move(countMessage)) {}

CaptureDecodeOutcome ProductBarcodeScanCollector::accept(const QString& code) {
    if (playSound_) {
        playSound_();
    }
    const std::string value = code.trimmed().toStdString();
    CaptureDecodeOutcome outcome;
    // Single mode replaces the list instead of adding to it, so it holds one code at most even if
    // another capture arrives before the scanner closes.
    if (!bulk_) {
        codes_ = {value};
        outcome.closeScanner = true;
        return outcome;
    }
    // A linear search keeps the codes in scan order without a second container.
    if (std::find(codes_.begin(), codes_.end(), value) == codes_.end()) {
        codes_.push_back(value);
    }
    // The count is of distinct codes: scanning A, B, A reports 1, 2, 2. The feedback shows the
    // code as captured, while the stored one is trimmed.
    outcome.feedback =
        CameraScannerFeedback{code, countMessage_ ? countMessage_(qint64(codes_.size())) : QString(),
                              CameraScannerFeedbackTone::success};
    return outcome;
}

QCoro::Task<std::vector<std::string>> showProductBarcodeScannerDialog(QWidget* context,
                                                                      ProviderContainer* container,
                                                                      bool bulk) {
    // The route covers the whole top-level window, not just the widget that asked. Without a
    // window or a container the result is empty, the same as closing without a scan.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window || !container) {
        co_return std::vector<std::string>{};
    }
    const AppLocalizations* texts = &localizationsOf(context);
    std::shared_ptr<PosScanSoundService> sound = container->read(posScanSoundServiceProvider);
    // Shared ownership lets the collector outlive the page, since the codes are read after the
    // route has closed. The sound service is captured by shared_ptr for the same span.
    auto collector = std::make_shared<ProductBarcodeScanCollector>(
        bulk,
        [sound] {
            if (sound)
                sound->playSuccessUnawaited();
        },
        [texts](qint64 count) { return texts->productScannedBarcodes(count); });
    CameraScannerPageInputs inputs;
    inputs.title = bulk ? texts->productScanBulkBarcodes() : texts->productScanSingleBarcode();
    inputs.subtitle = texts->productScannerInstructions();
    inputs.showCartPanel = false;
    inputs.onCodeCaptured = [collector](const QString& code) -> QCoro::Task<CaptureDecodeOutcome> {
        co_return collector->accept(code);
    };
    CameraScannerPageServices services;
    // Without a camera service on this platform, `cameras` keeps its default and the page still
    // opens.
    if (const CameraService* camera = platformService<CameraService>()) {
        services.cameras = camera->cameras();
    }
    services.preferences = container->read(preferencesStoreProvider).get();
    services.timers = [] { return makeQtOneShotTimer(); };
    services.reportError = centralErrorHandler(container);
    auto* page = new PosCameraCaptureScannerPage(std::move(inputs), std::move(services));
    page->setObjectName(QStringLiteral("productBarcodeScanner"));
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(window, page);
    // Connected before the wait below, because the page's close request is what leads the route to
    // its closed signal.
    QObject::connect(page, &PosCameraCaptureScannerPage::closeRequested, route.data(),
                     &FullScreenDialogRoute::close);
    co_await qCoro(route.data(), &FullScreenDialogRoute::closed);
    // Closing by hand is no cancel: in bulk mode the codes scanned so far are still returned.
    co_return collector->codes();
}

}  // namespace nelvo
