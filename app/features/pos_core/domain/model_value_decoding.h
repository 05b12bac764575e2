#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/pos_core/domain/text_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The tolerant readers of service answers shared by the sale and catalogue models. A missing key
// and a JSON null are both "none" (pass nullJson() for a missing key). None of them fails.
namespace nelvo::model_decoding {

const Json& nullJson();
// A JSON value's printed form: a text unchanged, 12 as "12", 5.0 as "5.0", true as "true".
std::string textForm(const Json& value);

// Text form with surrounding white space removed; none for none and for an empty result.
std::optional<std::string> asTrimmedString(const Json& value);
// The value when it is an object, else an empty object.
const Json& asJsonMap(const Json& value);
// The non-empty objects of a list, in order; other elements are dropped.
std::vector<const Json*> asJsonMapList(const Json& value);
// The text forms of a list's elements (null as "null"); nothing for a value that is not a list.
std::vector<std::string> asStringList(const Json& value);
// An object's values as text forms (null as the empty text), keys in order.
TextMap asStringMap(const Json& value);
// A number, or the number that numeric text denotes; 0 otherwise.
double asDouble(const Json& value);
// A major-unit amount (number or numeric text) in minor units; 0 when unreadable ("12,50").
std::int64_t asMinor(const Json& value);
// The same; nothing when the value is null or unreadable (not a number, not finite, or beyond 64
// bits of minor units).
std::optional<std::int64_t> asReadableMinor(const Json& value);
// As asMinor, but text is read as a decimal in which a comma may be the decimal point ("12,50").
std::int64_t asCurrencyMinorFromApi(const Json& value);
// The text form read as an ISO-8601 date or date-time; none when it does not parse.
std::optional<DateTime> asDate(const Json& value);
// "localized_name" of a record, or when that is empty the "localized_name" inside "metadata".
TextMap localizedNameFromJson(const Json& record);

}  // namespace nelvo::model_decoding
