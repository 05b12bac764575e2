#pragma once

#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define NELVO_SEARCH_SSE2 1
#endif

namespace nelvo {

// The first place of `needle` in [begin, end), or end (begin for an empty needle). Inline, as it
// was beside the product search's scan before both searches shared it: it is called once per match.
// Sixteen places at a time are tested for the needle's first and last byte together; only places
// where both agree are compared in full, so a common first letter does not slow the scan down.
inline const char* findSubstring(const char* begin, const char* end, std::string_view needle) {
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

}  // namespace nelvo
