/*
 * Reads a branch from service JSON, passing the value through objectOrEmpty first so that the
 * member reads get an object.
 */
#include "features/operations/domain/branch_option.h"

#include "core/json/json_api_read.h"

namespace nelvo {

BranchOption BranchOption::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    return BranchOption{
        .id = json_api::text(object, "id"),
        .name = json_api::text(object, "name"),
        .code = json_api::optionalText(object, "code"),
    };
}

}  // namespace nelvo
