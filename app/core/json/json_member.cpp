/*
 * Looks up members of JSON objects and names the kind of a value for error messages. The pointers
 * returned refer into the object searched, so they last only as long as it does and is not
 * changed.
 */
#include "core/json/json_member.h"

namespace nelvo {

const Json* findJsonMember(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    // Scans the members in turn and stops at the first match, so a lookup costs more the larger
    // the object is.
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const Json* presentJsonMember(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member && !member->is_null() ? member : nullptr;
}

std::string_view jsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "boolean";
        // All three number types share one name.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::string:
            return "text";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        default:
            return "binary";
    }
}

}  // namespace nelvo
