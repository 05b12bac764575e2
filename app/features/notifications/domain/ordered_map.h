#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace nelvo {

// A small map from text keys that keeps the order of its keys: the preferences write their maps
// in the order they were built, and a replaced profile keeps its place.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            insert(e.first, e.second);
        }
    }

    bool contains(const QString& key) const { return find(key) != entries_.end(); }
    const V* get(const QString& key) const {
        auto it = find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    V value(const QString& key, const V& fallback = V()) const {
        const V* found = get(key);
        return found ? *found : fallback;
    }
    // Replaces the value in place, or adds the key at the end.
    void insert(const QString& key, V value) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it != entries_.end()) {
            it->second = std::move(value);
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    void remove(const QString& key) {
        std::erase_if(entries_, [&](const Entry& e) { return e.first == key; });
    }
    void clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }
    QStringList keys() const {
        QStringList out;
        for (const Entry& e : entries_) {
            out.append(e.first);
        }
        return out;
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    auto find(const QString& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry> entries_;
};

}  // namespace nelvo
