/*
 * Builds a ReorderSuggestionRecord from one suggestion object, taking the ids and names from its
 * nested product and branch objects and the quantity from the top level. Of the texts,
 * supplierName alone is optional, so it can be absent where the others are plain strings.
 */
#include "features/operations/domain/reorder_suggestion_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

ReorderSuggestionRecord ReorderSuggestionRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    const Json& product = json_api::objectMember(object, "product");
    const Json& branch = json_api::objectMember(object, "branch");
    ReorderSuggestionRecord record;
    record.productId = json_api::text(product, "id");
    record.productName = json_api::text(product, "name");
    record.branchId = json_api::text(branch, "id");
    record.branchName = json_api::text(branch, "name");
    record.suggestedQuantity = json_api::realOrZero(object, "suggested_quantity");
    record.supplierName = json_api::optionalText(json_api::objectMember(object, "supplier"), "name");
    return record;
}

}  // namespace nelvo
