#include "features/operations/domain/reorder_suggestion_record.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"

namespace nelvo {

ReorderSuggestionRecord ReorderSuggestionRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    const Json& product = operations_json::nested(object, "product");
    const Json& branch = operations_json::nested(object, "branch");
    ReorderSuggestionRecord record;
    record.productId = json_api::text(product, "id");
    record.productName = json_api::text(product, "name");
    record.branchId = json_api::text(branch, "id");
    record.branchName = json_api::text(branch, "name");
    record.suggestedQuantity = operations_json::number(object, "suggested_quantity");
    record.supplierName = json_api::optionalText(operations_json::nested(object, "supplier"), "name");
    return record;
}

}  // namespace nelvo
