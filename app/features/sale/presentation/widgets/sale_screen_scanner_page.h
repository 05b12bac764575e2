#pragma once

#include "features/sale/presentation/controllers/pos_product_entry_flow.h"
#include "features/sale/presentation/widgets/pos_camera_capture_scanner_page.h"

namespace nelvo {

class ProviderContainer;

// What the sale screen's scanner runs on besides the state container.
struct SaleScreenScannerServices {
    std::shared_ptr<CameraPlatform> cameras{};
    PreferencesStore* preferences = nullptr;
    OneShotTimerFactory timers{};
    CameraScannerSession::ErrorSink reportError{};
    ProductConfigurator configure{};
};

// The camera scanner of the sale screen: every code goes into the open cart of `container`, which
// the page shows underneath, and the scanner stays open for the next code.
PosCameraCaptureScannerPage* createSaleScreenScannerPage(ProviderContainer& container,
                                                         SaleScreenScannerServices services,
                                                         QWidget* parent = nullptr);

}  // namespace nelvo
