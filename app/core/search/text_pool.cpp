#include "core/search/text_pool.h"

#include "core/search/substring_find.h"

#include <cstring>

namespace nelvo {

void TextPool::reserve(std::size_t texts, std::size_t bytes) {
    starts_.reserve(starts_.size() + texts);
    buffer_.reserve(buffer_.size() + bytes + texts);
}

std::uint32_t TextPool::add(std::string_view text) {
    const auto id = std::uint32_t(starts_.size());
    starts_.push_back(std::uint32_t(buffer_.size()));
    buffer_.append(text);
    buffer_.push_back(kSeparator);
    runs_.add(id, text);
    return id;
}

std::string_view TextPool::text(std::uint32_t id) const {
    return std::string_view(buffer_).substr(starts_[id], endOf(id) - starts_[id]);
}

std::vector<std::uint32_t> TextPool::holding(std::string_view needle) const {
    std::vector<std::uint32_t> found;
    holding(needle, found);
    return found;
}

void TextPool::holding(std::string_view needle, std::vector<std::uint32_t>& found) const {
    if (needle.find(kSeparator) != std::string_view::npos) {
        // The buffer's search cannot tell the separator from a typed one: each text on its own.
        for (std::uint32_t id = 0; id < size(); ++id) {
            if (text(id).find(needle) != std::string_view::npos) {
                found.push_back(id);
            }
        }
        return;
    }
    const char* const base = buffer_.data();
    runs_.visitCandidates(TextRuns::needleBits(needle), 0, [&](const TextRuns::Run& run) {
        const std::uint32_t last = run.first + run.count - 1;
        const char* const end = base + endOf(last);
        std::uint32_t id = run.first;
        const char* at = base + starts_[id];
        // The needle holds no separator here, so no match runs from one text into the next.
        for (;;) {
            const char* hit = findSubstring(at, end, needle);
            if (hit == end) {
                break;
            }
            const auto offset = std::uint32_t(hit - base);
            while (id < last && starts_[id + 1] <= offset) {
                ++id;
            }
            found.push_back(id);
            if (id == last) {
                break;
            }
            at = base + starts_[++id];
        }
        return true;
    });
}

std::vector<std::uint32_t> TextPool::endingWith(std::string_view suffix) const {
    std::vector<std::uint32_t> found;
    // A text that ends with the suffix holds it, so only the runs that may hold it are read.
    runs_.visitCandidates(TextRuns::needleBits(suffix), 0, [&](const TextRuns::Run& run) {
        for (std::uint32_t id = run.first; id < run.first + run.count; ++id) {
            const std::string_view t = text(id);
            if (t.size() >= suffix.size() &&
                std::memcmp(t.data() + t.size() - suffix.size(), suffix.data(), suffix.size()) == 0) {
                found.push_back(id);
            }
        }
        return true;
    });
    return found;
}

}  // namespace nelvo
