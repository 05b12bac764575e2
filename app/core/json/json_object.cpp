/*
 * Compares and hashes JSON values without regard to the order of object members, and wraps a JSON
 * object as a map on top of that. Equality and hash must change together: values that compare
 * equal have to hash alike.
 */
#include "core/json/json_object.h"

#include <functional>

namespace nelvo {

bool jsonDeepEquals(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        // With equal sizes, finding each member of `a` in `b` is enough; `b` need not be walked as
        // well.
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto found = b.find(it.key());
            if (found == b.end() || !jsonDeepEquals(*it, *found)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonDeepEquals(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

std::size_t jsonDeepHash(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            std::size_t sum = 0x9e3779b9u + value.size();
            for (auto it = value.begin(); it != value.end(); ++it) {
                // Adding gives the same sum in any order, so {"a":1,"b":2} and {"b":2,"a":1} hash
                // alike.
                sum += std::hash<std::string>{}(it.key()) * 31 + jsonDeepHash(*it);
            }
            return sum;
        }
        case Json::value_t::array: {
            std::size_t seed = 0x85ebca6bu + value.size();
            for (const Json& element : value) {
                // Multiplying before each addition makes the position count, as it does in list
                // equality.
                seed = seed * 31 + jsonDeepHash(element);
            }
            return seed;
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // 1 and 1.0 are equal, so numbers hash by their value as a double.
            return std::hash<double>{}(value.get<double>());
        case Json::value_t::string:
            return std::hash<std::string>{}(value.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return value.get<bool>() ? 1231u : 1237u;
        default:
            return 0;
    }
}

// The kind is tested before the move, so the test sees the value intact.
JsonObject::JsonObject(Json value) : json_(value.is_object() ? std::move(value) : Json::object()) {}

const Json* JsonObject::find(std::string_view key) const {
    const auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

}  // namespace nelvo
