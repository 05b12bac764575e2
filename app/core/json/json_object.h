#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <string_view>

namespace nelvo {

// Deep equality of JSON values in which the members of an object may come in any order; lists
// compare element by element, and 1 equals 1.0.
bool jsonDeepEquals(const Json& a, const Json& b);
// A hash that agrees with jsonDeepEquals.
std::size_t jsonDeepHash(const Json& value);

// A map of text keys to any JSON values carried along by a model (metadata, media, attributes),
// always a JSON object. Equality is jsonDeepEquals.
class JsonObject {
public:
    JsonObject() : json_(Json::object()) {}
    // Anything that is not an object gives an empty map.
    explicit JsonObject(Json value);

    const Json& json() const { return json_; }
    bool empty() const { return json_.empty(); }
    std::size_t size() const { return json_.size(); }
    // The member's value, or nullptr when the key is absent.
    const Json* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    std::size_t hash() const { return jsonDeepHash(json_); }
    bool operator==(const JsonObject& other) const { return jsonDeepEquals(json_, other.json_); }

private:
    Json json_;
};

}  // namespace nelvo
