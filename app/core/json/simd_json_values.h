#pragma once

#include "core/json/json.h"
#include "core/json/json_depth.h"

#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace nelvo::simd_json {

inline constexpr std::size_t kMaxDepth = kMaxJsonDepth;

// The value as the rest of the code base reads JSON: members in their order (a repeated member
// keeps its first place and its last value), whole numbers that are not negative as unsigned.
Json toJson(simdjson::dom::element element);

// Text without the byte-order mark a few writers put first.
std::string_view withoutByteOrderMark(std::string_view text);

// A parser ready for a text of this size: the thread's own, which keeps its buffers, for texts of
// ordinary size (a service page is a few hundred kilobytes), or a new one left in `large` that goes
// with it; nullptr when its buffers could not be had.
simdjson::dom::parser* parserFor(std::size_t size, std::unique_ptr<simdjson::dom::parser>& large);

// The text's value when the fast reader refused it for a whole number beyond 64 bits: valid JSON
// that reads with doubles for them, as it always has; nothing when the text is malformed after all.
std::optional<Json> readWithWideNumbers(std::string_view text);

}  // namespace nelvo::simd_json
