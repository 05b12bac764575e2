/*
 * Answers three checkout questions from one list of non-binding types, so the answers change
 * together: "quotation" moves no stock, needs no payment and allows a price override, "Invoice"
 * the reverse.
 */
#include "features/sale/domain/checkout_document_type.h"

namespace nelvo {
namespace {

bool isNonBinding(std::string_view type) {
    return type == "quotation" || type == "delivery_note" || type == "proforma_invoice";
}

}  // namespace

bool checkoutDocumentTypeAffectsStock(std::string_view documentType) {
    return !isNonBinding(documentType);
}

bool checkoutDocumentTypeAllowsPriceOverride(std::string_view documentType) {
    return isNonBinding(documentType);
}

bool checkoutDocumentTypeRequiresPayment(std::string_view documentType) {
    return !isNonBinding(documentType);
}

}  // namespace nelvo
