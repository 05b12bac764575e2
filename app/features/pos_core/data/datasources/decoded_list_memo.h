#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The records a stored JSON list decodes to, remembered by the list's exact text. Decoding is a
// function of the text alone, so a remembered list is what decoding it again would give; a text
// that fails to decode is never remembered and fails again. Once `capacity` texts are held the
// memo starts over, which bounds it without bookkeeping per look-up. Safe across threads.
template <class T>
class DecodedListMemo {
public:
    explicit DecodedListMemo(std::size_t capacity = 1024) : capacity_(capacity) {}

    // The list `text` decodes to, by `decode(text)` when it is not remembered yet.
    template <class Decode>
    std::vector<T> decoded(std::string_view text, Decode&& decode) {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = lists_.find(text); found != lists_.end()) {
                return found->second;
            }
        }
        std::vector<T> list = decode(text);
        remember(text, list);
        return list;
    }

    // Remembers that `text` decodes to `list`; only for a text known to decode to exactly it.
    void remember(std::string_view text, const std::vector<T>& list) {
        std::lock_guard lock(mutex_);
        if (lists_.size() >= capacity_) {
            lists_.clear();
        }
        lists_.insert_or_assign(std::string(text), list);
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::vector<T>, TextHash, std::equal_to<>> lists_;
};

}  // namespace nelvo
