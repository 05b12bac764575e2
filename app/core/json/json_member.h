#pragma once

#include "core/json/json.h"

#include <string_view>

namespace nelvo {

// The member `key` of `object`, or nullptr when `object` is not an object or has no such member.
// A member that holds null is returned (callers decide whether null counts as absent).
const Json* findJsonMember(const Json& object, std::string_view key);

// The member when present and not null, else nullptr: "none" in the readers' sense.
const Json* presentJsonMember(const Json& object, std::string_view key);

// "null", "boolean", "number", "text", "array" or "object": the kind named in decode errors.
std::string_view jsonKindName(const Json& value);

}  // namespace nelvo
