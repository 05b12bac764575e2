#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nelvo::db {

// The texts of an in-memory search memo end to end in one buffer, each record keeping where its
// own stands: a million small strings would cost a heap block each. A record that changes gets a
// new text at the end; the old bytes stay behind as stale until the memo is read afresh.
class SearchTextPool {
public:
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };

    // `overflowMessage` is what a buffer grown past 32-bit offsets throws.
    explicit SearchTextPool(const char* overflowMessage) : overflowMessage_(overflowMessage) {}

    Span append(std::string_view value) {
        if (texts_.size() + value.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::runtime_error(overflowMessage_);
        }
        const Span span{std::uint32_t(texts_.size()), std::uint32_t(value.size())};
        texts_ += value;
        return span;
    }

    std::string_view view(Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

    // A record no longer points at these bytes.
    void release(Span span) { staleBytes_ += span.size; }
    // Past half of the bytes stale, patching costs more than reading afresh.
    bool mostlyStale() const { return staleBytes_ > texts_.size() / 2; }

    std::size_t size() const { return texts_.size(); }
    void reserve(std::size_t bytes) { texts_.reserve(bytes); }
    void clear() {
        texts_.clear();
        staleBytes_ = 0;
    }

private:
    const char* overflowMessage_;
    std::string texts_;
    std::size_t staleBytes_ = 0;
};

}  // namespace nelvo::db
