/*
 * Erases null members in place, walking arrays and nested objects depth first and stopping at keys
 * in a fixed list, whose values stay untouched. Null array elements stay, so positions hold.
 */
#include "core/json/compact_record_json.h"

#include <array>
#include <string_view>

namespace nelvo {
namespace {

constexpr std::array<std::string_view, 9> kFreeFormMaps = {
    "attributes",   "inheritedSnapshot", "localizedName", "media",   "metadata",
    "optionValues", "overrideMap",       "remotePayload", "settings"};

bool isFreeFormMap(std::string_view key) {
    for (const std::string_view map : kFreeFormMaps) {
        if (map == key) {
            return true;
        }
    }
    return false;
}

}  // namespace

void dropNullRecordMembers(Json& value) {
    if (value.is_array()) {
        for (Json& element : value) {
            dropNullRecordMembers(element);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    for (auto member = value.begin(); member != value.end();) {
        if (member->is_null()) {
            // erase returns the iterator after the removed member, so the loop continues without
            // ++member; advancing here too would skip a neighbour, such as the second of two
            // nulls.
            member = value.erase(member);
            continue;
        }
        if (!isFreeFormMap(member.key())) {
            dropNullRecordMembers(*member);
        }
        ++member;
    }
}

}  // namespace nelvo
