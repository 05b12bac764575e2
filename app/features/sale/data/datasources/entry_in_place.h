#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nelvo {

// The entries of a map handed out for a list, in the list's order (null where none was).
template <class Value>
using EntriesInOrder = std::vector<typename std::unordered_map<std::string, Value>::value_type*>;

// The entry of `map` under `key` for the item at `index` of a list: found without a look-up when
// the list before it (`previous`) had the same key at the same place, else looked up, or added.
// The bool tells an added entry. A cart saved again mostly keeps its lines where they were.
template <class Value>
std::pair<typename std::unordered_map<std::string, Value>::value_type*, bool> entryInPlace(
    std::unordered_map<std::string, Value>& map, const EntriesInOrder<Value>& previous, std::size_t index,
    const std::string& key) {
    if (index < previous.size() && previous[index] && previous[index]->first == key) {
        return {previous[index], false};
    }
    auto [it, added] = map.try_emplace(key);
    return {&*it, added};
}

}  // namespace nelvo
