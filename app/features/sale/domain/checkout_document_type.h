#pragma once

#include <string_view>

namespace nelvo {

// The document types of the next checkout, as the cart pane offers them. "quotation",
// "proforma_invoice" and "delivery_note" are not binding: they move no stock, take no payment and
// let the cashier change line prices. Every other text, in any other spelling or case, is a binding
// sale document.
inline constexpr std::string_view kCheckoutDocumentTypes[] = {"sale", "invoice", "quotation",
                                                              "proforma_invoice", "delivery_note"};

bool checkoutDocumentTypeAffectsStock(std::string_view documentType);
bool checkoutDocumentTypeAllowsPriceOverride(std::string_view documentType);
bool checkoutDocumentTypeRequiresPayment(std::string_view documentType);

}  // namespace nelvo
