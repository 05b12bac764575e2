#pragma once

#include "core/session/app_session.h"
#include "features/sale/data/repositories/pos_repository.h"

#include <QCoroTask>

#include <span>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// What the checkout reads and writes of the shop's data: the tax profiles, the service's preview,
// the payments settled against the cart, the sale itself and the stock it takes. A value over the
// state container; its tasks hold nothing of it once started.
class CheckoutDataController {
public:
    explicit CheckoutDataController(ProviderContainer* container) : container_(container) {}

    // The tax profiles held now (the last list loaded), without waiting.
    std::vector<PosTaxProfile> heldTaxProfiles() const;
    // The loaded tax profiles; when loading them fails, those held now.
    QCoro::Task<std::vector<PosTaxProfile>> taxProfiles() const;
    QCoro::Task<PosCheckoutPreview> preview(AppSession session, std::string documentType, PosCart cart,
                                            std::vector<CartPayment> payments) const;
    CheckoutPaymentResolution settle(const PosCart& cart, std::span<const CartPayment> payments,
                                     const AppSession& session,
                                     std::span<const PosTaxProfile> profiles) const;
    // The open cart checked out with the loaded tax profiles.
    QCoro::Task<PosCheckoutResult> completeSale(std::vector<CartPayment> payments,
                                                std::string documentType) const;
    // The sold quantities off the operations stock, then the views of stock and products reloaded.
    QCoro::Task<void> adjustStock(std::string documentType, PosCart sold, std::string saleId) const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
