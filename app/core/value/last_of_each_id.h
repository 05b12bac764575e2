#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// Of items that share an id the last wins, at the place of the first. `id` gives an item's key.
template <class T, class Id>
std::vector<T> lastOfEachId(std::vector<T> items, Id id) {
    std::unordered_map<std::string, std::size_t> place;
    place.reserve(items.size());
    // Ids rarely repeat; without a repeat the items are handed back without moving any.
    bool repeated = false;
    for (const T& item : items) {
        if (!place.try_emplace(id(item), 0).second) {
            repeated = true;
            break;
        }
    }
    if (!repeated) {
        return items;
    }
    place.clear();
    std::vector<T> out;
    out.reserve(items.size());
    for (T& item : items) {
        const auto [found, added] = place.try_emplace(id(item), out.size());
        if (added) {
            out.push_back(std::move(item));
        } else {
            out[found->second] = std::move(item);
        }
    }
    return out;
}

}  // namespace nelvo
