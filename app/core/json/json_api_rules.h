#pragma once

// The json_api rules that only some answers need beside the shared ones (json_api_read.h): flags
// sent as words, lists of names, nested records that are records only as objects, and the objects,
// lists and nested records of the strict answers whose every element must be an object.

#include "core/json/json.h"
#include "core/json/json_api_read.h"
#include "core/json/json_local_read.h"
#include "core/json/json_member.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelvo::json_api {

// The marketplace's flags, which its service may send as words: on for true, a number other than 0
// and the texts "true", "1" and "yes" in any letter case (blanks around them included in the text);
// off for anything else, none included.
bool flagFromWord(const Json& object, std::string_view key);

// textList without the null elements: a list of names shown to the user, where "null" would be a
// name nobody gave.
std::vector<std::string> textListWithoutNulls(const Json& value);

// A nested record of the member when it is an object, an empty one included (R::fromApi); any other
// value, none included, gives nothing.
template <class R>
std::optional<R> recordIfObject(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (value == nullptr || !value->is_object()) {
        return std::nullopt;
    }
    return R::fromApi(*value);
}

namespace strict {

// An object member: the object, or an empty one when it is none; another kind throws naming it.
inline const Json& objectMember(const Json& object, std::string_view key) {
    static const Json empty = Json::object();
    const Json* member = objectOrNone(object, key);
    return member ? *member : empty;
}

// The records of a list member through `read` where every element must be an object: none gives no
// records; another kind, or an element that is not an object, throws naming it ("roles[1]"), and a
// decode error names the element ("roles[1].name"). The stored records' rule, json_local::recordList.
template <class Read>
auto everyRecord(const Json& object, std::string_view key, Read&& read) {
    return json_local::recordList(object, key, std::forward<Read>(read));
}

// A nested record through `read`: none gives nothing, another kind throws, and a decode error is
// prefixed with `key` ("actor.name"). The stored records' rule, json_local::optionalRecord.
template <class Read>
auto optionalRecord(const Json& object, std::string_view key, Read&& read) {
    return json_local::optionalRecord(object, key, std::forward<Read>(read));
}

}  // namespace strict

}  // namespace nelvo::json_api
