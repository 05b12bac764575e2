#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelvo {

// A map from text to text that keeps the order its entries came in (names per language, option
// values of a variant). Two maps are equal when they hold the same keys with the same values, in
// any order.
class TextMap {
public:
    using Entry = std::pair<std::string, std::string>;
    using const_iterator = std::vector<Entry>::const_iterator;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries);

    // Replaces the value of an existing key in its place, else appends.
    void set(std::string key, std::string value);
    const std::string* find(std::string_view key) const;
    std::optional<std::string> value(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    Json toJson() const;
    std::size_t hash() const;
    bool operator==(const TextMap& other) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace nelvo
