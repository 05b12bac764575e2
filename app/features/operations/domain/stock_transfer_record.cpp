#include "features/operations/domain/stock_transfer_record.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"
#include "features/operations/domain/operations_record_lists.h"

namespace nelvo {

using json_api::optionalText;
using json_api::text;
using operations_json::nested;
using operations_json::number;

StockTransferDocumentRecord StockTransferDocumentRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    return StockTransferDocumentRecord{
        .documentType = text(object, "document_type"),
        .documentNumber = text(object, "document_number"),
        .status = text(object, "status"),
    };
}

StockTransferLineRecord StockTransferLineRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    return StockTransferLineRecord{
        .id = text(object, "id"),
        .storeProductId = text(object, "store_product_id"),
        .requestedQuantity = number(object, "requested_quantity"),
        .dispatchedQuantity = number(object, "dispatched_quantity"),
    };
}

StockTransferRecord StockTransferRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    StockTransferRecord transfer;
    transfer.id = text(object, "id");
    transfer.transferNumber = text(object, "transfer_number");
    transfer.status = text(object, "status");
    transfer.fromBranchId = text(object, "from_branch_id");
    transfer.toBranchId = text(object, "to_branch_id");
    transfer.fromBranchName = optionalText(nested(object, "from_branch"), "name");
    transfer.toBranchName = optionalText(nested(object, "to_branch"), "name");
    if (const Json& document = operations_json::member(object, "document"); !document.is_null()) {
        transfer.document = StockTransferDocumentRecord::fromApi(document);
    }
    transfer.lines = operations_json::recordList<StockTransferLineRecord>(object, "lines",
                                                                          &StockTransferLineRecord::fromApi);
    transfer.requestedAt = json_api::date(object, "requested_at");
    return transfer;
}

}  // namespace nelvo
