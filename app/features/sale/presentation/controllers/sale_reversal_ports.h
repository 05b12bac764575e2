#pragma once

#include "core/json/json.h"
#include "features/sale/data/datasources/sale_refund_request.h"

#include <QCoroTask>

#include <functional>
#include <string>

namespace nelvo {

class ProviderContainer;

// What the void and refund flows ask of the service.
struct SaleReversalPorts {
    std::function<QCoro::Task<Json>(std::string saleId)> fetchSale{};
    std::function<QCoro::Task<void>(std::string reason, std::string saleId)> voidSale{};
    std::function<QCoro::Task<void>(SaleRefundRequest request)> refundSale{};
    // Reversal references; a fresh UUID when not given.
    std::function<std::string()> newId{};
};

// The flows over the service, each reversal's new status kept in the local store.
// The flows over the service; each reversal's new status is kept in the local store too.
SaleReversalPorts saleReversalPorts(ProviderContainer& container);

}  // namespace nelvo
