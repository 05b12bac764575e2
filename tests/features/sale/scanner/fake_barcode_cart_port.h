/*
 * Plays the sale screen behind BarcodeCartPort: a test fills in the resolutions and switches, runs
 * the code under test, then reads back what was looked up, added and signalled. A lookup answers
 * from the map by code alone, and an add is either recorded in full or refused. Neither coroutine
 * awaits anything, so its effects are in place as soon as the call returns.
 */
#pragma once

#include "features/sale/presentation/widgets/barcode_cart_port.h"

#include <map>
#include <vector>

namespace nelvo::test {

// A sale screen for the resolver: resolutions by code, a cart that takes or refuses products.
class FakeBarcodeCartPort final : public BarcodeCartPort {
public:
    struct Added {
        std::string productId;
        std::optional<std::string> branchId;
        std::optional<std::string> unitCode;
        std::optional<std::string> variantId;
        double quantity;
    };

    std::optional<std::string> storeId = std::string("store-1");
    std::optional<std::string> branchId = std::string("branch-1");
    std::map<std::string, PosBarcodeResolution> resolutions;
    bool cartAccepts = true;
    bool shown = true;
    // Makes the lookup itself turn `shown` off, so the caller finds the page gone by the time it
    // has its answer. Nothing here turns `shown` on again.
    bool closeDuringLookup = false;
    std::vector<BarcodeLookupRequest> lookups;
    std::vector<Added> added;
    int successSignals = 0;

    std::optional<std::string> activeStoreId() const override { return storeId; }
    std::optional<std::string> activeBranchId() const override { return branchId; }

    QCoro::Task<PosBarcodeResolution> resolveBarcode(BarcodeLookupRequest request) override {
        // Recorded before the answer is chosen, so codes without a resolution are listed too, and
        // in the order asked.
        lookups.push_back(request);
        if (closeDuringLookup) {
            shown = false;
        }
        const auto found = resolutions.find(request.code);
        // A code that was never set up is no error: it answers a default-built resolution.
        co_return found == resolutions.end() ? PosBarcodeResolution{} : found->second;
    }

    QCoro::Task<bool> addOrConfigureProduct(PosProduct product, std::optional<std::string> branch,
                                            std::optional<PosUnit> unit, std::optional<PosVariant> variant,
                                            double quantity) override {
        if (!cartAccepts) {
            co_return false;
        }
        // A missing unit or variant stays nullopt instead of becoming an empty string, so a test
        // can tell "none" from an empty code.
        added.push_back({product.id, branch, unit ? std::optional(unit->code) : std::nullopt,
                         variant ? std::optional(variant->id) : std::nullopt, quantity});
        co_return true;
    }

    bool pageShown() const override { return shown; }
    QString displayName(const PosProduct& product) const override {
        return QString::fromStdString(product.name);
    }
    QString formatQuantity(double quantity) const override { return QString::number(quantity); }
    void signalScanSuccess() override { ++successSignals; }

    // A product resolved by `code`, optionally through a carton of `baseQuantity` base units.
    void addProduct(const std::string& code, const std::string& id, const std::string& name,
                    std::optional<double> cartonBaseQuantity = std::nullopt) {
        PosBarcodeResolution resolution;
        resolution.status = "resolved";
        PosProduct product;
        product.id = id;
        product.name = name;
        PosUnit piece;
        piece.code = "pc";
        piece.conversionFactor = 1;
        product.units.push_back(piece);
        resolution.product = product;
        // A carton fills the packaging level and leaves the unit unassigned; without one it is the
        // other way round. With 12, the level is one "carton" of 12 base units counted in "pc".
        if (cartonBaseQuantity) {
            PosPackagingLevel carton;
            carton.code = "carton";
            carton.unitCode = "pc";
            carton.quantity = 1;
            carton.baseQuantity = *cartonBaseQuantity;
            resolution.packagingLevel = carton;
        } else {
            resolution.unit = piece;
        }
        // A second call with the same code replaces the first resolution.
        resolutions[code] = resolution;
    }
};

}  // namespace nelvo::test
