/*
 * Finds the first message among the preview's validation errors, passing over fields whose message
 * list is empty.
 */
#include "features/sale/domain/pos_checkout_preview.h"

namespace nelvo {

std::optional<std::string> PosCheckoutPreview::firstError() const {
    for (const CheckoutFieldErrors& field : validationErrors) {
        if (!field.messages.empty()) {
            return field.messages.front();
        }
    }
    return std::nullopt;
}

}  // namespace nelvo
