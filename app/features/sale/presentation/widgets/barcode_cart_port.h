#pragma once

#include "features/barcodes/barcodes.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <string>

namespace nelvo {

// One lookup of a scanned or typed code.
struct BarcodeLookupRequest {
    std::string code{};
    std::optional<std::string> branchId{};
    std::string storeId{};
    bool allowRemoteLookup = true;
    std::string purpose = "sale";
    std::string scanContext = "camera_scanner";
    std::string sourceChannel = "pos_camera_scanner";
};

// What resolving a code into the cart needs of the sale screen: the active store and branch, the
// barcode repository, the product entry flow, and the scanner page it reports to.
class BarcodeCartPort {
public:
    virtual ~BarcodeCartPort() = default;
    virtual std::optional<std::string> activeStoreId() const = 0;
    virtual std::optional<std::string> activeBranchId() const = 0;
    virtual QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeLookupRequest request) = 0;
    // Adds the product, or first lets the cashier configure it; true when a line was added.
    virtual QCoro::Task<bool> addOrConfigureProduct(PosProduct product, std::optional<std::string> branchId,
                                                    std::optional<PosUnit> unit,
                                                    std::optional<PosVariant> variant, double quantity) = 0;
    // Whether the scanner page that asked is still shown.
    virtual bool pageShown() const = 0;
    virtual QString displayName(const PosProduct& product) const = 0;
    virtual QString formatQuantity(double quantity) const = 0;
    // The success pulse and sound of a scan that added a line; not awaited.
    virtual void signalScanSuccess() = 0;
};

}  // namespace nelvo
