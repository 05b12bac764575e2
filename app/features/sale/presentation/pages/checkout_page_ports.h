#pragma once

#include "core/session/app_session.h"
#include "features/sale/presentation/checkout/checkout_completion.h"
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "features/sale/presentation/checkout/checkout_sheet_model.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// The checkout's ports bound to the application's providers. The container outlives the page
// (it belongs to the application); everything after a stored sale holds only what it took here.

// The service's preview, the local settlement and the central handler, for one session and
// document type.
CheckoutSheetPorts checkoutSheetPorts(ProviderContainer* container, std::optional<AppSession> session,
                                      std::string documentType);

// The tax authority's checks through the service, for the active store.
CheckoutFiscalPorts checkoutFiscalPorts(ProviderContainer* container);

struct CheckoutFlowHooks {
    // The window the success dialog stands over; it outlives the page.
    QPointer<QWidget> window{};
    // Replaces the current location.
    std::function<void(const QString& location)> navigate{};
};

// The cart writes, the print, the stock step, the dialog and the return to the sale screen.
CheckoutSubmitPorts checkoutSubmitPorts(ProviderContainer* container, std::optional<AppSession> session,
                                        CheckoutFlowHooks hooks);

}  // namespace nelvo
