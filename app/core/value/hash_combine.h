#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace nelvo {

template <class T>
void hashCombine(std::size_t& seed, const T& value);
template <class T>
void hashCombine(std::size_t& seed, const std::optional<T>& value);
template <class T>
void hashCombine(std::size_t& seed, const std::vector<T>& values);

// Mixes the hash of `value` into `seed` (the boost recipe, widened to 64 bits).
template <class T>
void hashCombine(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void hashCombine(std::size_t& seed, const std::optional<T>& value) {
    hashCombine(seed, value.has_value());
    if (value) {
        hashCombine(seed, *value);
    }
}

template <class T>
void hashCombine(std::size_t& seed, const std::vector<T>& values) {
    hashCombine(seed, values.size());
    for (const T& value : values) {
        hashCombine(seed, value);
    }
}

// The hash of several fields, in order.
template <class... Fields>
std::size_t hashFields(const Fields&... fields) {
    std::size_t seed = 0;
    (hashCombine(seed, fields), ...);
    return seed;
}

}  // namespace nelvo
