#include "features/sale/presentation/widgets/sale_screen_scanner_page.h"

#include "core/state/provider_container.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

namespace nelvo {
namespace {

// Holds the adapter for as long as the code is being resolved, even past the page.
QCoro::Task<CaptureDecodeOutcome> resolveIntoCart(std::shared_ptr<PosScannerCartAdapter> adapter,
                                                  const AppLocalizations* texts, QString code) {
    co_return co_await resolveCapturedBarcodeIntoCart(*adapter, *texts, std::move(code));
}

}  // namespace

PosCameraCaptureScannerPage* createSaleScreenScannerPage(ProviderContainer& container,
                                                         SaleScreenScannerServices services,
                                                         QWidget* parent) {
    auto adapter = std::make_shared<PosScannerCartAdapter>(container, services.reportError,
                                                           std::move(services.configure));
    const AppLocalizations* texts = &localizationsOf(parent);
    CameraScannerPageInputs inputs;
    inputs.title = texts->posCorePoscamerascannerCameraScanner();
    inputs.subtitle = texts->posCorePoscamerascannerPointCameraThenCaptureAPhotoToDecodeIt();
    inputs.showCartPanel = true;
    inputs.onCodeCaptured = [adapter, texts](const QString& code) {
        return resolveIntoCart(adapter, texts, code);
    };
    CameraScannerPageServices pageServices;
    pageServices.cameras = std::move(services.cameras);
    pageServices.preferences = services.preferences;
    pageServices.cartActions = adapter.get();
    pageServices.format = container.read(formatContextProvider);
    pageServices.timers = std::move(services.timers);
    pageServices.reportError = std::move(services.reportError);

    auto* page = new PosCameraCaptureScannerPage(std::move(inputs), std::move(pageServices), parent);
    adapter->attachPage(page);
    // The cart panel keeps a reference to the adapter until the page's children are gone, which is
    // after the page's own members (and the handler holding the adapter) are.
    QObject::connect(page, &QObject::destroyed, [adapter] {});
    container.listen(
        cartControllerProvider, page, [page](const AsyncValue<PosCart>& cart) { page->setCart(cart); }, true);
    return page;
}

}  // namespace nelvo
