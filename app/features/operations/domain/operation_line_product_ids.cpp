/*
 * Walks an operation's lines with the tolerant json_api readers, so a line without a usable
 * product id is skipped and the ids after it are still collected.
 */
#include "features/operations/domain/operation_line_product_ids.h"

#include "core/json/json_api_read.h"

namespace nelvo {

std::vector<std::string> operationLineProductIds(const Json& object) {
    std::vector<std::string> ids;
    const Json& lines = json_api::member(object, "lines");
    if (!lines.is_array()) {
        return ids;
    }
    for (const Json& line : lines) {
        if (auto id = json_api::trimmedText(json_api::member(line, "store_product_id"))) {
            ids.push_back(std::move(*id));
        }
    }
    return ids;
}

}  // namespace nelvo
