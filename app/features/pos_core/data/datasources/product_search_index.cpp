#include "features/pos_core/data/datasources/product_search_index.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define NELVO_SEARCH_SSE2 1
#endif

namespace nelvo {
namespace {

// The first place of `needle` in [begin, end), or end. Sixteen places at a time are tested for the
// needle's first and last byte together; only places where both agree are compared in full, so
// a common first letter does not slow the scan down.
const char* find(const char* begin, const char* end, std::string_view needle) {
    const std::size_t n = needle.size();
    if (n == 0) {
        return begin;
    }
    if (std::size_t(end - begin) < n) {
        return end;
    }
    if (n == 1) {
        const void* found = std::memchr(begin, needle[0], std::size_t(end - begin));
        return found ? static_cast<const char*>(found) : end;
    }
    const char* last = end - n;  // the last place where the needle fits
    const char* at = begin;
#ifdef NELVO_SEARCH_SSE2
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[n - 1]);
    while (at + 16 <= last + 1) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            if (std::memcmp(at + bit + 1, needle.data() + 1, n - 2) == 0) {
                return at + bit;
            }
            mask &= mask - 1;
        }
        at += 16;
    }
#endif
    for (; at <= last; ++at) {
        if (*at == needle[0] && at[n - 1] == needle[n - 1] &&
            std::memcmp(at + 1, needle.data() + 1, n - 2) == 0) {
            return at;
        }
    }
    return end;
}

}  // namespace

bool ProductSearchIndex::contains(std::string_view text, std::string_view needle) {
    const char* end = text.data() + text.size();
    return find(text.data(), end, needle) != end || needle.empty();
}

ProductSearchIndex::ProductSearchIndex(std::vector<ProductSearchEntry> entries) {
    const std::size_t count = entries.size();
    ids_.reserve(count);
    categories_.reserve(count);
    active_.reserve(count);
    groups_.reserve(count);
    ranks_.assign(count, 0);
    haystacks_.starts.reserve(count + 1);
    namesAndSkus_.starts.reserve(count + 1);
    std::size_t haystackBytes = 0;
    std::size_t nameBytes = 0;
    for (const ProductSearchEntry& e : entries) {
        haystackBytes += e.haystack.size() + 1;
        nameBytes += e.nameAndSku.size() + 1;
    }
    haystacks_.buffer.reserve(haystackBytes);
    namesAndSkus_.buffer.reserve(nameBytes);

    std::unordered_map<std::string, std::int32_t> categoryIndex;
    std::unordered_map<std::string, std::uint32_t> groupIndex;
    std::vector<std::vector<std::uint32_t>> members;
    for (std::size_t i = 0; i < count; ++i) {
        ProductSearchEntry& e = entries[i];
        haystacks_.starts.push_back(std::uint32_t(haystacks_.buffer.size()));
        haystacks_.buffer.append(e.haystack).push_back('\n');
        namesAndSkus_.starts.push_back(std::uint32_t(namesAndSkus_.buffer.size()));
        namesAndSkus_.buffer.append(e.nameAndSku).push_back('\n');
        std::int32_t category = -1;
        if (e.categoryId) {
            const auto [place, added] =
                categoryIndex.try_emplace(*e.categoryId, std::int32_t(categoryNames_.size()));
            if (added) {
                categoryNames_.push_back(*e.categoryId);
            }
            category = place->second;
        }
        categories_.push_back(category);
        active_.push_back(e.isActive ? 1 : 0);
        const auto [group, added] =
            groupIndex.try_emplace(std::move(e.deduplicationKey), std::uint32_t(members.size()));
        if (added) {
            members.emplace_back();
        }
        groups_.push_back(group->second);
        members[group->second].push_back(std::uint32_t(i));
        ids_.push_back(std::move(e.id));
    }
    haystacks_.starts.push_back(std::uint32_t(haystacks_.buffer.size()));
    namesAndSkus_.starts.push_back(std::uint32_t(namesAndSkus_.buffer.size()));
    groupCount_ = std::uint32_t(members.size());

    for (std::vector<std::uint32_t>& group : members) {
        if (group.size() < 2) {
            continue;
        }
        // Higher score, then the later sync, then the greater id in UTF-16 order is preferred.
        std::sort(group.begin(), group.end(), [&](std::uint32_t a, std::uint32_t b) {
            const auto& x = entries[a];
            const auto& y = entries[b];
            if (x.deduplicationScore != y.deduplicationScore) {
                return x.deduplicationScore < y.deduplicationScore;
            }
            if (x.lastSyncedMillis != y.lastSyncedMillis) {
                return x.lastSyncedMillis < y.lastSyncedMillis;
            }
            return QString::fromStdString(ids_[a]) < QString::fromStdString(ids_[b]);
        });
        for (std::uint32_t rank = 0; rank < group.size(); ++rank) {
            ranks_[group[rank]] = rank;
        }
    }
}

std::vector<std::uint32_t> ProductSearchIndex::match(std::string_view needle, const Filter& filter) const {
    std::int32_t category = -1;
    const bool byCategory = filter.categoryId && !filter.categoryId->empty();
    if (byCategory) {
        const auto found = std::find(categoryNames_.begin(), categoryNames_.end(), *filter.categoryId);
        if (found == categoryNames_.end()) {
            return {};
        }
        category = std::int32_t(found - categoryNames_.begin());
    }
    const Texts& t = texts(filter.text);
    const char* const base = t.buffer.data();
    const char* const end = base + t.buffer.size();

    std::vector<std::uint32_t> out;
    std::vector<std::int32_t> slotOfGroup;
    if (filter.deduplicate) {
        slotOfGroup.assign(groupCount_, -1);
    }
    auto take = [&](std::uint32_t position) {
        if (!filter.includeInactive && active_[position] == 0) {
            return;
        }
        if (byCategory && categories_[position] != category) {
            return;
        }
        if (!filter.deduplicate) {
            out.push_back(position);
            return;
        }
        std::int32_t& slot = slotOfGroup[groups_[position]];
        if (slot < 0) {
            slot = std::int32_t(out.size());
            out.push_back(position);
        } else if (ranks_[position] > ranks_[out[std::size_t(slot)]]) {
            out[std::size_t(slot)] = position;
        }
    };

    const std::uint32_t count = std::uint32_t(ids_.size());
    std::uint32_t product = 0;
    const char* at = base;
    while (product < count) {
        const char* found = find(at, end, needle);
        if (found == end) {
            break;
        }
        const std::uint32_t offset = std::uint32_t(found - base);
        while (t.starts[product + 1] <= offset) {
            ++product;
        }
        // The text's own end, without its line feed: a match that runs into the next product's
        // text is not one.
        const std::uint32_t textEnd = t.starts[product + 1] - 1;
        if (offset + needle.size() <= textEnd || needle.empty()) {
            take(product);
            at = base + t.starts[product + 1];
            ++product;
        } else {
            at = found + 1;
        }
    }
    if (filter.limit < out.size()) {
        out.resize(filter.limit);
    }
    return out;
}

}  // namespace nelvo
