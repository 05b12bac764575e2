#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "features/sale/domain/pos_sale_record.h"

#include <string>
#include <string_view>

namespace nelvo {

// What a completed checkout hands back to the checkout screen.
struct PosCheckoutResult {
    static constexpr std::string_view kModelName = "PosCheckoutResult";
    // The message of a sale completed on the device.
    static constexpr std::string_view kSavedOfflineMessage = "Sale saved locally and queued for sync.";

    PosSaleRecord sale{};
    bool savedOffline = false;
    std::string message{};

    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosCheckoutResult&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("sale", sale);
        visit("savedOffline", savedOffline);
        visit("message", message);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosCheckoutResult)
