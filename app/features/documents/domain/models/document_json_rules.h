#pragma once

#include "core/json/json.h"
#include "core/json/json_member.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nelvo {

// The tolerant readers of the document records: none of them fails, and a missing key counts as
// the field's default.

// A finite number gives its value; a text holding a decimal number (white space around it ignored)
// the number it denotes; everything else, a text beyond the range of a double included, gives 0.
double documentReal(const Json& value);
double documentReal(const Json& object, std::string_view key);
// A number truncated toward zero, or a text holding a decimal integer; everything else 0.
std::int64_t documentInteger(const Json& object, std::string_view key);
// The same reading where a value that is no integer gives nothing instead of 0: null, a text with
// a fraction ("12.7"), a number beyond the 64-bit integers.
std::optional<std::int64_t> documentOptionalInteger(const Json& value);
// The member when it is an object, else an empty object.
const Json& documentMapRef(const Json& object, std::string_view key);
Json documentMap(const Json& object, std::string_view key);
// A minor amount of a document: the flat key when present and not null (even when unusable), else
// the same key inside the metadata's "totals_minor", else 0.
std::int64_t documentMinorAmount(const Json& document, const Json& totalsMinor, std::string_view key);

// A reference: none gives nothing; any other value the record read from it, so a value that is not
// an object gives a record of defaults.
template <class R>
std::optional<R> documentReference(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (member == nullptr) {
        return std::nullopt;
    }
    return R::fromApi(member->is_object() ? *member : Json::object());
}

// A list: one record per element of an array (an element that is not an object gives a record of
// defaults); any other value gives no records.
template <class R>
std::vector<R> documentList(const Json& object, std::string_view key) {
    std::vector<R> records;
    const Json* member = findJsonMember(object, key);
    if (member == nullptr || !member->is_array()) {
        return records;
    }
    records.reserve(member->size());
    static const Json empty = Json::object();
    for (const Json& element : *member) {
        records.push_back(R::fromApi(element.is_object() ? element : empty));
    }
    return records;
}

}  // namespace nelvo
