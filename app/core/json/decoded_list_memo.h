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
// that fails to decode is never remembered and fails again. Once the texts held would pass
// `textBytes` the memo starts over, which bounds it (a list of many variants is long) without
// bookkeeping per look-up; a text longer than that is not remembered. Safe across threads.
template <class T>
class DecodedListMemo {
public:
    explicit DecodedListMemo(std::size_t textBytes = 256 * 1024) : textBytes_(textBytes) {}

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
        if (text.size() > textBytes_) {
            return;
        }
        std::lock_guard lock(mutex_);
        if (held_ + text.size() > textBytes_) {
            lists_.clear();
            held_ = 0;
        }
        if (lists_.insert_or_assign(std::string(text), list).second) {
            held_ += text.size();
        }
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::size_t textBytes_;
    std::mutex mutex_;
    std::size_t held_ = 0;
    std::unordered_map<std::string, std::vector<T>, TextHash, std::equal_to<>> lists_;
};

}  // namespace nelvo
