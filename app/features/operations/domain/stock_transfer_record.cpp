/*
 * Reads a stock transfer, its optional document and its lines from JSON into plain records.
 * StockTransferRecord::fromApi is the entry point: it reads its own members and hands the document
 * to that record's own reader. Each reader first passes its input through objectOrEmpty and then
 * looks members up by name.
 */
#include "features/operations/domain/stock_transfer_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

using json_api::objectMember;
using json_api::optionalText;
using json_api::realOrZero;
using json_api::text;

StockTransferDocumentRecord StockTransferDocumentRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    // Designated initializers have to follow the order in which the struct declares its members,
    // so reordering the fields in the header means reordering them here.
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
        .requestedQuantity = realOrZero(object, "requested_quantity"),
        .dispatchedQuantity = realOrZero(object, "dispatched_quantity"),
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
    // The branch names sit in nested objects while the ids are flat members, so a transfer can
    // have a branch id and still have no name for it.
    transfer.fromBranchName = optionalText(objectMember(object, "from_branch"), "name");
    transfer.toBranchName = optionalText(objectMember(object, "to_branch"), "name");
    // The test is for null, not for an object, so a member such as {} or a bare number also sets
    // `document`; StockTransferDocumentRecord::fromApi then reads it through objectOrEmpty.
    if (const Json& document = json_api::member(object, "document"); !document.is_null()) {
        transfer.document = StockTransferDocumentRecord::fromApi(document);
    }
    transfer.lines = json_api::recordOfEveryElement<StockTransferLineRecord>(object, "lines");
    transfer.requestedAt = json_api::date(object, "requested_at");
    return transfer;
}

}  // namespace nelvo
