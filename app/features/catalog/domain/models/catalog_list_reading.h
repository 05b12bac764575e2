#pragma once

#include "core/json/json.h"
#include "features/pos_core/domain/model_decode_error.h"

#include <string>
#include <string_view>
#include <vector>

namespace nelvo::catalog_reading {

// Every element of the list under `key` through T::fromApi; absent or null gives none. A list
// where anything but objects stands, or a value that is no list, throws for the whole record.
template <typename T>
std::vector<T> objectList(const Json& record, std::string_view key, std::string_view model) {
    std::vector<T> items;
    const auto found = record.find(std::string(key));
    if (found == record.end() || found->is_null()) {
        return items;
    }
    if (!found->is_array()) {
        throw ModelDecodeError(std::string(model), std::string(key), "expected a list");
    }
    items.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& element = (*found)[i];
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            throw ModelDecodeError(std::string(model), path, "expected an object");
        }
        try {
            items.push_back(T::fromApi(element));
        } catch (const ModelDecodeError& error) {
            throw error.nestedIn(model, path);
        }
    }
    return items;
}

}  // namespace nelvo::catalog_reading
