#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <type_traits>

namespace nelvo {

// Removes the null members of a stored record and of the records nested in it; the free-form maps
// among them (attributes, media, metadata and the like) keep theirs, since a null there is a value.
// The stored records read a missing member as they read a null one, so nothing is lost: a product
// snapshot is mostly absent optional fields, and carts and sales store one per line.
void dropNullRecordMembers(Json& value);

namespace compact_record_detail {

template <typename T>
Json compactValue(const T& value);

template <typename T>
constexpr bool kIsPlainValue =
    std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_same_v<T, DateTime> ||
    std::is_same_v<T, TextMap> || std::is_same_v<T, JsonObject>;

// The members a record holds when nothing was set: what its reader gives for a missing member.
template <typename Model>
const Json& defaultsOf() {
    static const Json defaults = model_fields::toLocalJson(Model{});
    return defaults;
}

// Texts always stay: a required text may well be empty, and its reader refuses a missing one.
inline bool leftOut(const Json& value, const Json& defaults, const char* name) {
    if (value.is_null()) {
        return true;
    }
    if (value.is_string()) {
        return false;
    }
    const auto fallback = defaults.find(name);
    return fallback != defaults.end() && *fallback == value;
}

template <typename Model, typename Keep>
Json compactModel(const Model& model, const Keep& keep) {
    const Json& defaults = defaultsOf<Model>();
    Json out = Json::object();
    model.visitFields([&](const char* name, const auto& field) {
        if (!keep(name)) {
            return;
        }
        using Field = std::decay_t<decltype(field)>;
        Json value = compactValue(field);
        // A record that is always there stays, even when it holds nothing but defaults.
        constexpr bool alwaysThere = !kIsPlainValue<Field> && !model_fields::IsOptional<Field>::value &&
                                     !model_fields::IsVector<Field>::value;
        if (alwaysThere || !leftOut(value, defaults, name)) {
            out[name] = std::move(value);
        }
    });
    return out;
}

template <typename T>
Json compactValue(const T& value) {
    if constexpr (kIsPlainValue<T>) {
        // Free-form maps are values as they stand, nulls and all.
        return model_fields::localValue(value);
    } else if constexpr (IsSharedValue<T>::value) {
        return compactValue(*value);
    } else if constexpr (model_fields::IsOptional<T>::value) {
        return value ? compactValue(*value) : Json(nullptr);
    } else if constexpr (model_fields::IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& element : value) {
            list.push_back(compactValue(element));
        }
        return list;
    } else {
        return compactModel(value, [](const char*) { return true; });
    }
}

}  // namespace compact_record_detail

// The stored form of a record without the members its reader gives back by itself: nulls, and
// numbers, flags, lists and maps equal to the record's own defaults, at every depth. Reading it
// gives the very record (free-form maps stay as they are). A long cart or a sale stores many
// records that are mostly defaults.
template <typename Model>
Json compactRecordJson(const Model& model) {
    return compact_record_detail::compactValue(model);
}

// The same, of the members `keep(name)` accepts only.
template <typename Model, typename Keep>
Json compactRecordJson(const Model& model, const Keep& keep) {
    return compact_record_detail::compactModel(model, keep);
}

}  // namespace nelvo
