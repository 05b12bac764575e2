/*
 * Turns field values into stored JSON, text or a hash, choosing the branch from the field's type
 * at compile time and recursing through shared values, optionals and vectors. A type that matches
 * no branch is handled through its own toJson, toString or hash, which is how nested models are
 * reached. The templates taking a whole model run these over visitFields, so the order of visiting
 * shapes both the text and the hash. A new kind of field needs either a branch in each of the
 * three or those three methods.
 */
#pragma once

// What every sale and catalogue model does the same way with its fields, from one list of them:
// each model declares `visitFields(visitor)`, calling visitor(name, field) for every field in
// declaration order. From it come the stored (camelCase) form, the text form
// ("PosUnit(id: u1, code: box, ...)") and a hash that agrees with the model's equality.

#include "core/json/json.h"
#include "core/json/json_text.h"
#include "core/time/date_time.h"
#include "core/value/shared_value.h"
#include "core/json/json_object.h"
#include "core/text/text_map.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace nelvo::model_fields {

// Matches the exact type only. The functions below deduce T from a const reference, which drops
// the const, so a const field still matches.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
Json localValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (IsSharedValue<T>::value) {
        return localValue(*value);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional keeps its key with a null value, which LocalJsonReader reads back the
        // same way as a missing key.
        return value ? localValue(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        // Starts as an array and not as a default Json, so an empty vector is stored as [] and not
        // as null.
        Json list = Json::array();
        for (const auto& element : value) {
            list.push_back(localValue(element));
        }
        return list;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(value.toIso8601String());
    } else if constexpr (std::is_same_v<T, TextMap>) {
        return value.toJson();
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        return value.json();
    } else {
        return value.toJson();
    }
}

// Texts are neither quoted nor escaped, so the form is for reading and cannot be parsed back: a
// vector holding the one text "a, b" prints as [a, b], just like a vector of two texts.
template <typename T>
std::string textValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool must be caught before the integral branch, because it is an integral type too and
        // to_string would print true as "1".
        return value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        return formatDouble(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (IsSharedValue<T>::value) {
        return textValue(*value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? textValue(*value) : std::string("null");
    } else if constexpr (IsVector<T>::value) {
        std::string text = "[";
        bool first = true;
        for (const auto& element : value) {
            text += first ? "" : ", ";
            first = false;
            text += textValue(element);
        }
        return text + "]";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return value.toIso8601String();
    } else if constexpr (std::is_same_v<T, TextMap>) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, entry] : value) {
            text += first ? "" : ", ";
            first = false;
            text += key + ": " + entry;
        }
        return text + "}";
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        return value.json().dump();
    } else {
        return value.toString();
    }
}

template <typename T>
std::size_t hashValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return std::hash<T>{}(value);
    } else if constexpr (IsSharedValue<T>::value) {
        return hashValue(*value);
    } else if constexpr (IsOptional<T>::value) {
        // The + 1 keeps a held value whose hash is 0 apart from an empty optional: the first gives
        // 1, the second 0.
        return value ? hashValue(*value) * 3 + 1 : 0;
    } else if constexpr (IsVector<T>::value) {
        // Multiplying at each step makes the order count. Element hashes 1 and 2 give 2 * 31 + 1 =
        // 63, then 63 * 31 + 2 = 1955; in the other order they give 64, then 1985.
        std::size_t seed = value.size();
        for (const auto& element : value) {
            seed = seed * 31 + hashValue(element);
        }
        return seed;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // The UTC flag flips the lowest bit, so the same instant held as UTC and as local time
        // hashes differently.
        return std::hash<std::int64_t>{}(value.microsecondsSinceEpoch()) ^ (value.isUtc() ? 1 : 0);
    } else {
        return value.hash();
    }
}

template <typename Model>
Json toLocalJson(const Model& model) {
    // Starts as an object, so a model that visits no fields gives {} and not null.
    Json out = Json::object();
    model.visitFields([&out](const char* name, const auto& value) { out[name] = localValue(value); });
    return out;
}

template <typename Model>
std::string toText(const Model& model) {
    std::string text(Model::kModelName);
    text += '(';
    bool first = true;
    model.visitFields([&](const char* name, const auto& value) {
        text += first ? "" : ", ";
        first = false;
        text += name;
        text += ": ";
        text += textValue(value);
    });
    return text + ')';
}

// Models that compare equal must visit fields that hash equally, or hashed containers will miss
// them. A field left out of visitFields only costs more collisions. Starting from the name's hash
// keeps different models with the same field values apart.
template <typename Model>
std::size_t hashOf(const Model& model) {
    std::size_t seed = std::hash<std::string_view>{}(Model::kModelName);
    model.visitFields([&seed](const char*, const auto& value) {
        // The shifted copies of the seed carry the earlier fields into each step, so swapping the
        // values of two fields normally changes the result.
        seed ^= hashValue(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    });
    return seed;
}

}  // namespace nelvo::model_fields

namespace nelvo {

// Models print their text form (in test failures and log lines).
template <typename Model>
requires requires(const Model& model) {
    Model::kModelName;
    model.toString();
}
// The constraint keeps this template from competing for types that lack a kModelName or a
// toString().
std::ostream& operator<<(std::ostream& out, const Model& model) {
    return out << model.toString();
}

}  // namespace nelvo

// std::hash for a model, from its hash().
#define NELVO_MODEL_STD_HASH(Type)                                               \
    template <>                                                                  \
    struct std::hash<Type> {                                                     \
        std::size_t operator()(const Type& value) const { return value.hash(); } \
    };
