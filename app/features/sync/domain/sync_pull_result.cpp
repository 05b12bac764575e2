/*
 * Reads a pull answer into cursors, paging flags and one record list per resource. The three maps
 * are filled independently, so a resource may appear in one and not in another.
 */
#include "features/sync/domain/sync_pull_result.h"

#include "core/json/json_api_read.h"

namespace nelvo {

namespace {

const Json& objectMember(const Json& data, std::string_view key) {
    // Static, because the function returns a reference that must stay valid after the call.
    static const Json empty = Json::object();
    const Json* member = json_api::objectOrNone(data, key);
    return member ? *member : empty;
}

std::optional<std::vector<Json>> records(const Json& data, std::string_view key) {
    const auto it = data.find(key);
    // A missing list gives none, while an empty array gives an empty list, so the two can be told
    // apart.
    if (it == data.end() || !it->is_array()) {
        return std::nullopt;
    }
    std::vector<Json> list;
    list.reserve(it->size());
    for (const Json& element : *it) {
        list.push_back(json_api::objectOrEmpty(element));
    }
    return list;
}

}  // namespace

SyncPullResult SyncPullResult::fromApi(const Json& data) {
    SyncPullResult result;
    for (const auto& [resource, value] : objectMember(data, "cursors").items()) {
        // A cursor without a readable date is dropped, whereas an unusable cursor id below keeps
        // its key with no value.
        if (auto at = json_api::date(value)) {
            result.cursors.emplace(resource, *at);
        }
    }
    for (const auto& [resource, value] : objectMember(data, "cursor_ids").items()) {
        const bool usable = value.is_string() && !value.get_ref<const std::string&>().empty();
        result.cursorIds.emplace(resource, usable ? std::optional(value.get<std::string>()) : std::nullopt);
    }
    for (const auto& [resource, value] : objectMember(data, "has_more").items()) {
        // Only a JSON true counts; 1 or "true" reads as false. The type test comes first because
        // get<bool> throws on other types.
        result.hasMore.emplace(resource, value.is_boolean() && value.get<bool>());
    }
    result.products = records(data, "products");
    result.customers = records(data, "customers");
    result.categories = records(data, "categories");
    result.inventory = records(data, "inventory");
    return result;
}

}  // namespace nelvo
