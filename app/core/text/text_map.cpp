/*
 * Keeps the entries in a vector and searches it from the front. Entries are added through set,
 * which keeps keys unique; equality relies on that.
 */
#include "core/text/text_map.h"

#include <functional>

namespace nelvo {

TextMap::TextMap(std::initializer_list<Entry> entries) {
    // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

void TextMap::set(std::string key, std::string value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

const std::string* TextMap::find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) {
            // Points into the vector, so a later set that appends may leave it dangling; value()
            // returns a copy instead.
            return &entry.second;
        }
    }
    return nullptr;
}

std::optional<std::string> TextMap::value(std::string_view key) const {
    if (const std::string* found = find(key)) {
        return *found;
    }
    return std::nullopt;
}

Json TextMap::toJson() const {
    Json out = Json::object();
    for (const Entry& entry : entries_) {
        out[entry.first] = entry.second;
    }
    return out;
}

std::size_t TextMap::hash() const {
    // Order-free, as equality is.
    std::size_t sum = entries_.size();
    const std::hash<std::string> hasher;
    for (const Entry& entry : entries_) {
        // The factor 31 keeps a=b and b=a from always hashing alike.
        sum += hasher(entry.first) * 31 + hasher(entry.second);
    }
    return sum;
}

bool TextMap::operator==(const TextMap& other) const {
    // With equal sizes and unique keys, looking up one side's entries in the other is enough.
    if (entries_.size() != other.entries_.size()) {
        return false;
    }
    for (const Entry& entry : entries_) {
        const std::string* found = other.find(entry.first);
        if (found == nullptr || *found != entry.second) {
            return false;
        }
    }
    return true;
}

}  // namespace nelvo
