/*
 * Builds a refund request whose command id is fixed at creation, and writes the JSON body that
 * repeats that id.
 */
#include "features/sale/data/datasources/sale_refund_request.h"

#include <QUuid>

namespace nelvo {

SaleRefundRequest SaleRefundRequest::create(std::string saleId, std::string reason, Json lineItems,
                                            const std::function<std::string()>& newId) {
    // An empty `newId` falls back to a random UUID written without braces.
    return SaleRefundRequest{
        .saleId = std::move(saleId),
        .reason = std::move(reason),
        .lineItems = std::move(lineItems),
        .commandId = newId ? newId() : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()};
}

Json SaleRefundRequest::body() const {
    return Json{{"reason", reason}, {"line_items", lineItems}, {"reversal_reference", commandId}};
}

}  // namespace nelvo
