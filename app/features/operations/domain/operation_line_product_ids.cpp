#include "features/operations/domain/operation_line_product_ids.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"

namespace nelvo {

std::vector<std::string> operationLineProductIds(const Json& object) {
    std::vector<std::string> ids;
    const Json& lines = operations_json::member(object, "lines");
    if (!lines.is_array()) {
        return ids;
    }
    for (const Json& line : lines) {
        if (auto id = json_api::trimmedText(operations_json::member(line, "store_product_id"))) {
            ids.push_back(std::move(*id));
        }
    }
    return ids;
}

}  // namespace nelvo
