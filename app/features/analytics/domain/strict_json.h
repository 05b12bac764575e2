/*
 * Turns members of a JSON object into C++ values through one shared lookup, so the readers differ
 * only in their kind check and default. The kind is checked before the value is taken, so a wrong
 * kind fails with its key instead of being converted. The list reader hands its objects to the
 * caller's function, which can use these same readers for the inner members.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/json_decode_error.h"

#include <cstdint>
#include <string>
#include <vector>

// The strict reading the analytics answers share: a missing or null member takes its default, a
// member of another kind throws JsonDecodeError naming it.
namespace nelvo::analytics_json {

// The pointer leads into `object`, so it must not outlive it.
inline const Json* present(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

inline double strictReal(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) {
        return 0;
    }
    if (!value->is_number()) {
        throw JsonDecodeError(key, "must be a number");
    }
    return value->get<double>();
}

inline std::int64_t strictWhole(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) {
        return 0;
    }
    // A fraction is refused rather than cut: 2.5 throws instead of becoming 2.
    if (!value->is_number_integer()) {
        throw JsonDecodeError(key, "must be a whole number");
    }
    return value->get<std::int64_t>();
}

inline std::string strictText(const Json& object, const char* key, std::string fallback = {}) {
    const Json* value = present(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        throw JsonDecodeError(key, "must be text");
    }
    return value->get<std::string>();
}

template <class T, class Read>
std::vector<T> strictList(const Json& object, const char* key, Read read) {
    std::vector<T> items;
    const Json* value = present(object, key);
    if (!value) {
        return items;
    }
    if (!value->is_array()) {
        throw JsonDecodeError(key, "must be a list");
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        // Elements that are not objects are dropped, so the result can be shorter than the array.
        if (!item.is_object()) {
            continue;
        }
        try {
            items.push_back(read(item));
        } catch (const JsonDecodeError& error) {
            // The index counts dropped elements too: a failure in the third element of "rows" is
            // placed under "rows[2]".
            throw error.within(std::string(key) + "[" + std::to_string(i) + "]");
        }
    }
    return items;
}

}  // namespace nelvo::analytics_json
