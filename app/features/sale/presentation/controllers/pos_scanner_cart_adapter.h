#pragma once

#include "core/format/format_context.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"
#include "features/sale/presentation/widgets/barcode_cart_port.h"
#include "features/sale/presentation/widgets/scanner_cart_panel.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace nelvo {

class ProviderContainer;

// The sale screen behind the camera scanner: codes are resolved by the barcode repository and
// land in the open cart of the state container; the cart panel's edits go to the same cart.
// Shared by whatever awaits it, so a code still resolving when the page closes finds it alive.
class PosScannerCartAdapter final : public BarcodeCartPort, public ScannerCartActions {
public:
    using ErrorSink = std::function<void(std::exception_ptr)>;

    // Names and quantities are in the container's format at the moment they are shown.
    PosScannerCartAdapter(ProviderContainer& container, ErrorSink reportError,
                          ProductConfigurator configure = {});

    // The page that reports are for; it counts as shown while it is visible.
    void attachPage(QWidget* page) { page_ = page; }

    std::optional<std::string> activeStoreId() const override;
    std::optional<std::string> activeBranchId() const override;
    QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeLookupRequest request) override;
    QCoro::Task<bool> addOrConfigureProduct(PosProduct product, std::optional<std::string> branchId,
                                            std::optional<PosUnit> unit, std::optional<PosVariant> variant,
                                            double quantity) override;
    bool pageShown() const override;
    QString displayName(const PosProduct& product) const override;
    QString formatQuantity(double quantity) const override;
    void signalScanSuccess() override;

    // Not awaited by the panel: a failure goes to the error sink.
    void updateQuantity(const std::string& lineId, double quantity) override;
    void removeLine(const std::string& lineId) override;

private:
    FormatContext format() const;

    ProviderContainer& container_;
    ErrorSink reportError_;
    ProductConfigurator configure_;
    QPointer<QWidget> page_;
};

}  // namespace nelvo
