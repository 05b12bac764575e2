#pragma once

#include "core/json/json.h"

#include <functional>
#include <string>

namespace nelvo {

// One refund the cashier asked for. Its command id is made once, with the request, so that sending
// it again after a lost answer is the same command to the service (which applies it once); a new
// refund of the same sale is a new request with its own id.
struct SaleRefundRequest {
    std::string saleId{};
    std::string reason{};
    // Objects of "sale_line_item_id" and "quantity".
    Json lineItems = Json::array();
    // Also sent as the "reversal_reference".
    std::string commandId{};

    // A request with a fresh UUID version 4 (from `newId` when given).
    static SaleRefundRequest create(std::string saleId, std::string reason, Json lineItems,
                                    const std::function<std::string()>& newId = {});
    Json body() const;
};

}  // namespace nelvo
