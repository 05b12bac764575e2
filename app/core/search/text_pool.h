#pragma once

#include "core/search/text_runs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// Texts laid end to end, each with a number from 0, and which pieces occur in runs of them, so a
// search reads only the runs that may hold its needle.
class TextPool {
public:
    // Room for `texts` more texts of `bytes` in all, so that adding them does not grow the buffer
    // by doublings.
    void reserve(std::size_t texts, std::size_t bytes);
    std::uint32_t add(std::string_view text);
    // Once, after the last add: the runs are summarized for searching.
    void finishAdding() { runs_.summarize(); }
    std::size_t size() const { return starts_.size(); }
    std::string_view text(std::uint32_t id) const;
    // The texts that hold `needle`, in order; a needle holding the separator is matched text by
    // text.
    std::vector<std::uint32_t> holding(std::string_view needle) const;
    // The same appended to `found`, which the caller may have reserved.
    void holding(std::string_view needle, std::vector<std::uint32_t>& found) const;
    // The texts that end with `suffix` (which must not hold the separator), in order.
    std::vector<std::uint32_t> endingWith(std::string_view suffix) const;

    static constexpr char kSeparator = '\x01';

private:
    std::uint32_t endOf(std::uint32_t id) const {
        return id + 1 < starts_.size() ? starts_[id + 1] - 1 : std::uint32_t(buffer_.size() - 1);
    }

    std::string buffer_;
    std::vector<std::uint32_t> starts_;
    TextRuns runs_;
};

}  // namespace nelvo
