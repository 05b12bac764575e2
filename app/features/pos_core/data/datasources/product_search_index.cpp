/*
 * Finds products by substring over texts joined into one buffer per field, with a bitmap for each
 * run of neighbouring texts in the indexed fields. A search turns the needle into bit places, asks
 * blocks of 64 runs which of them have all those bits, and compares bytes only there; a bitmap may
 * pass a run without a match but does not miss one that has it. readMatches then filters and
 * deduplicates the positions. After the last product is added, ranks, group links and summaries
 * must be rebuilt, as the constructor, finishAdding and withChanges do; withChanges leaves its
 * source index untouched.
 */
#include "features/pos_core/data/datasources/product_search_index.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// Without this define the byte loop at the end of find does the whole scan, with the same results.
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
    // Needles of one byte must leave here, because n - 2 below would wrap around to a huge length.
    if (n == 1) {
        const void* found = std::memchr(begin, needle[0], std::size_t(end - begin));
        return found ? static_cast<const char*>(found) : end;
    }
    const char* last = end - n;  // the last place where the needle fits
    const char* at = begin;
#ifdef NELVO_SEARCH_SSE2
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[n - 1]);
    // All sixteen places must be possible starts, which also keeps the second load inside the
    // range. With 5 needle bytes in 20 bytes of text, last is place 15, so one round tests places
    // 0 to 15 and its second load reads bytes 4 to 19.
    while (at + 16 <= last + 1) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
        // Bit i is set when the place at + i agrees in both the first and the last byte of the
        // needle.
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask != 0) {
            // The lowest set bit is the earliest place, so the first full match found here is the
            // first in the text.
            const int bit = std::countr_zero(mask);
            // The two outer bytes are known to agree, so only the n - 2 between them are compared;
            // for a needle of two bytes that is nothing and the place matches.
            if (std::memcmp(at + bit + 1, needle.data() + 1, n - 2) == 0) {
                return at + bit;
            }
            mask &= mask - 1;
        }
        at += 16;
    }
#endif
    // Takes the places left over when fewer than sixteen remain, up to and including `last`.
    for (; at <= last; ++at) {
        if (*at == needle[0] && at[n - 1] == needle[n - 1] &&
            std::memcmp(at + 1, needle.data() + 1, n - 2) == 0) {
            return at;
        }
    }
    return end;
}

// A run closes once its texts hold this many bytes, or this many texts: its bitmap is then sparse
// enough that a needle's pieces seldom all fall on bits that other pieces set.
constexpr std::uint32_t kRunBytes = 8192;
constexpr std::uint32_t kRunTexts = 256;
// 13 bits address 8192 places in 128 words of 64, the size the assertion below ties to this
// number.
constexpr unsigned kPieceBits = 13;
static_assert((std::size_t(1) << kPieceBits) == 64 * 128);

// The bit of a pair or a triple of bytes; pairs and triples fall on different bits.
std::uint32_t pieceBit(std::uint32_t piece) {
    // The top bits of the product depend on all lower bits of the piece, so similar pieces spread
    // well; the shift leaves a value from 0 to 8191.
    return std::uint32_t((std::uint64_t(piece) * 0x9E3779B97F4A7C15ULL) >> (64 - kPieceBits));
}
// A triple's second bit, hashed apart from its first: a short needle, whose one or two triples
// are all it is tested by, then passes a run falsely only when both bits were set by other pieces.
std::uint32_t secondTripleBit(std::uint32_t triple) {
    std::uint64_t x = triple;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ULL;
    x ^= x >> 33;
    return std::uint32_t(x >> (64 - kPieceBits));
}
std::uint32_t pairOf(const char* at) {
    // The 1 above the two bytes keeps a pair's key apart from a triple's, which carries a 2: "ab"
    // gives 0x01006162 and "abc" gives 0x02616263. The casts to uint8_t stop bytes from 0x80 up
    // from being sign-extended over that marker.
    return (1u << 24) | (std::uint32_t(std::uint8_t(at[0])) << 8) | std::uint8_t(at[1]);
}
std::uint32_t tripleOf(const char* at) {
    return (2u << 24) | (std::uint32_t(std::uint8_t(at[0])) << 16) |
           (std::uint32_t(std::uint8_t(at[1])) << 8) | std::uint8_t(at[2]);
}

constexpr unsigned kDigitBits = 12;
static_assert((std::size_t(1) << kDigitBits) == 64 * 64);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bit of the `length` digits at `at` (four or five); the two lengths fall on different bits.
std::uint32_t digitsBit(const char* at, std::size_t length) {
    // The length seeds the value so that 1234 and 01234 get different keys. The unsigned product
    // wraps, but the ranges stay apart: four digits give keys from 3288334336 to 3288344335, five
    // digits from 301989888 to 302089887.
    std::uint32_t value = std::uint32_t(length) << 20;
    for (std::size_t i = 0; i < length; ++i) {
        value = value * 10 + std::uint32_t(at[i] - '0');
    }
    return std::uint32_t((std::uint64_t(value) * 0x9E3779B97F4A7C15ULL) >> (64 - kDigitBits));
}

// Calls `each` with the bit of every run of four and of five digits in [at, at + n).
template <class Each>
void forEachDigitsBit(const char* at, std::size_t n, Each each) {
    std::size_t digitsSoFar = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Counts the digits that end at i, and any other byte starts the count again. "12345"
        // reports 1234 at its fourth digit, then 2345 and 12345 at its fifth.
        digitsSoFar = isDigit(at[i]) ? digitsSoFar + 1 : 0;
        if (digitsSoFar >= 4 && !each(digitsBit(at + i - 3, 4))) {
            return;
        }
        if (digitsSoFar >= 5 && !each(digitsBit(at + i - 4, 5))) {
            return;
        }
    }
}

}  // namespace

// Only sets bits, so the bitmap covers each text added to the run and a text cannot be taken out
// again. Pieces are formed inside one text and do not reach into the next.
void ProductSearchIndex::Run::add(std::string_view text) {
    const char* at = text.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t byte = std::uint8_t(at[i]);
        // The upper two bits of the byte choose one of four words, the lower six the bit in it:
        // 'A' is 65, so word 1, bit 1.
        singles[byte >> 6] |= std::uint64_t(1) << (byte & 63);
        if (i + 1 < n) {
            const std::uint32_t pair = pieceBit(pairOf(at + i));
            pieces[pair >> 6] |= std::uint64_t(1) << (pair & 63);
        }
        if (i + 2 < n) {
            for (const std::uint32_t bit : {pieceBit(tripleOf(at + i)), secondTripleBit(tripleOf(at + i))}) {
                pieces[bit >> 6] |= std::uint64_t(1) << (bit & 63);
            }
        }
    }
    forEachDigitsBit(at, n, [this](std::uint32_t bit) {
        digits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        return true;
    });
    ++count;
    // The extra byte counts the separator. The cap keeps the 32-bit sum from overflowing on a huge
    // text, and still fills the run so that addToRuns opens a new one next.
    bytes += std::uint32_t(std::min<std::size_t>(n + 1, kRunBytes));
}

namespace {

// Where the pieces and the digits start among a run's bits (Run::word's order).
constexpr std::uint32_t kPiecePlaces = 4 * 64;
// Single bytes have places 0 to 255, pieces 256 to 8447 and digits 8448 to 12543. needleBits and
// the summarized blocks use the same numbering, so a change here has to be made in Run::word too.
constexpr std::uint32_t kDigitPlaces = kPiecePlaces + (1u << kPieceBits);

// Turns 64 words over: bit j of word i becomes bit i of word j.
void transpose64(std::uint64_t a[64]) {
    // Swaps the two off-diagonal quarters of the 64 by 64 square of bits, then those of the 32 by
    // 32 squares, and so on down to single bits: six rounds of 32 word pairs.
    std::uint64_t m = 0x00000000FFFFFFFFULL;
    for (unsigned j = 32; j != 0; j >>= 1, m ^= m << j) {
        // Visits the words whose number has bit j clear and pairs each with word k | j: in the
        // first round words 0 to 31 with 32 to 63.
        for (unsigned k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k | j] ^= t;
            a[k] ^= t << j;
        }
    }
}

}  // namespace

// Lists the places that must be set in any run with a text containing the needle. It may only ask
// for bits that Run::add sets for such a text; asking for one more would hide real matches.
std::vector<std::uint32_t> ProductSearchIndex::needleBits(std::string_view needle) {
    std::vector<std::uint32_t> bits;
    const char* at = needle.data();
    const std::size_t n = needle.size();
    for (std::size_t i = 0; i < n; ++i) {
        bits.push_back(std::uint8_t(at[i]));
    }
    // Pairs are tested only for a needle of exactly two bytes, since the triples of a longer one
    // say more. "abc" asks for its three letters and the two bits of its one triple.
    if (n == 2) {
        bits.push_back(kPiecePlaces + pieceBit(pairOf(at)));
    }
    for (std::size_t i = 0; n > 2 && i + 2 < n; ++i) {
        bits.push_back(kPiecePlaces + pieceBit(tripleOf(at + i)));
        bits.push_back(kPiecePlaces + secondTripleBit(tripleOf(at + i)));
    }
    // Works for digits cut out of a longer number, because Run::add records each window of four
    // and five digits and not just whole numbers: the needle 2345 finds its bits in a run holding
    // 12345.
    forEachDigitsBit(at, n, [&](std::uint32_t bit) {
        bits.push_back(kDigitPlaces + bit);
        return true;
    });
    std::sort(bits.begin(), bits.end());
    // Repeated bytes and pieces, and hashes that coincide, give the same place twice; testing it
    // once is enough.
    bits.erase(std::unique(bits.begin(), bits.end()), bits.end());
    return bits;
}

// Lays the runs' bits out the other way round: for each bit place one word that tells which of the
// block's 64 runs have it. The first `keep` blocks are copied from `previous`, so the caller must
// know that their runs are the same in both.
void ProductSearchIndex::RunBlocks::summarize(const std::vector<Run>& runs, const RunBlocks* previous,
                                              std::size_t keep) {
    // Rounds up, so 130 runs need three blocks.
    const std::size_t count = (runs.size() + kRuns - 1) / kRuns;
    // Only blocks that `previous` covered in full may be copied; a part-filled one lacks the bits
    // of runs added after it was made.
    keep = previous ? std::min({keep, count, previous->covered / kRuns}) : 0;
    std::vector<std::uint64_t> next(count * kWordsPerBlock);
    if (keep > 0) {
        std::copy_n(previous->words.begin(), keep * kWordsPerBlock, next.begin());
    }
    std::uint64_t matrix[kRuns];
    for (std::size_t block = keep; block < count; ++block) {
        std::uint64_t* into = next.data() + block * kWordsPerBlock;
        for (std::size_t w = 0; w < Run::kWords; ++w) {
            for (std::size_t i = 0; i < kRuns; ++i) {
                const std::size_t run = block * kRuns + i;
                // Places past the last run are filled with zeros, so a needle with at least one
                // bit finds nothing there.
                matrix[i] = run < runs.size() ? runs[run].word(w) : 0;
            }
            transpose64(matrix);
            // After the turn, word b of the matrix has bit b of word w for all 64 runs. It lands
            // at w * 64 + b, which is the place number needleBits uses, so holding can index with
            // it directly.
            std::copy_n(matrix, kRuns, into + w * 64);
        }
    }
    words = std::move(next);
    covered = runs.size();
}

// Bit i of the result stands for run i of the block and stays set only if that run has every bit
// asked for. An empty list of bits leaves all 64 set, also for runs that do not exist, so the
// caller has to mask those.
std::uint64_t ProductSearchIndex::RunBlocks::holding(std::size_t block,
                                                     const std::vector<std::uint32_t>& bits) const {
    const std::uint64_t* base = words.data() + block * kWordsPerBlock;
    std::uint64_t held = ~std::uint64_t(0);
    for (const std::uint32_t bit : bits) {
        held &= base[bit];
        if (held == 0) {
            break;
        }
    }
    return held;
}

namespace {

// The same test as RunBlocks::holding, made on a single run for those that the blocks do not
// cover.
bool runHolds(const auto& run, const std::vector<std::uint32_t>& bits) {
    return std::all_of(bits.begin(), bits.end(),
                       [&](std::uint32_t bit) { return ((run.word(bit >> 6) >> (bit & 63)) & 1) != 0; });
}

}  // namespace

bool ProductSearchIndex::contains(std::string_view text, std::string_view needle) {
    const char* end = text.data() + text.size();
    // For an empty text find returns begin, which is also end, so an empty needle has to be
    // accepted separately.
    return find(text.data(), end, needle) != end || needle.empty();
}

// Each text ends where the next one starts, so `starts` has one entry more than there are texts.
// The offsets are 32 bits wide, which limits a buffer to less than 4 GiB.
void ProductSearchIndex::Texts::append(std::string_view text) {
    buffer.append(text);
    if (separator != 0) {
        buffer.push_back(separator);
    }
    starts.push_back(std::uint32_t(buffer.size()));
    // Must come after the new start is stored, because addToRuns reads the text back through at().
    if (indexed) {
        addToRuns(size() - 1);
    }
}

// Texts have to come in order of position, as a run stands for `count` neighbouring texts from
// `first` on.
void ProductSearchIndex::Texts::addToRuns(std::uint32_t i) {
    if (runs.empty() || runs.back().sealed || runs.back().bytes >= kRunBytes ||
        runs.back().count >= kRunTexts) {
        runs.emplace_back();
        runs.back().first = i;
    }
    runs.back().add(at(i));
    // The run's bits have just changed, so blocks summarized earlier may no longer answer for it;
    // until the next summarize it is tested by itself.
    blocks.invalidateFrom(runs.size() - 1);
}

void ProductSearchIndex::Texts::summarize(const Texts* previous, std::uint32_t unchangedTexts) {
    if (!indexed) {
        return;
    }
    // Runs that end before the first changed text were copied from `previous` as they were.
    std::size_t same = 0;
    // Counts the leading runs that end at or before the first change. With runs of 256 texts and
    // 20000 unchanged texts, 78 runs end by text 19968, and 78 / 64 lets one whole block be
    // reused.
    while (previous && same < previous->runs.size() && same < runs.size() &&
           previous->runs[same].first + previous->runs[same].count <= unchangedTexts) {
        ++same;
    }
    blocks.summarize(runs, previous ? &previous->blocks : nullptr, same / RunBlocks::kRuns);
}

// Copies the texts [from, to) of `other` to the end in one piece, and reuses the bitmaps of whole
// runs in place of hashing their texts again.
void ProductSearchIndex::Texts::appendRange(const Texts& other, std::uint32_t from, std::uint32_t to) {
    if (from >= to) {
        return;
    }
    const std::uint32_t begin = other.starts[from];
    const std::uint32_t firstNew = size();
    // Signed because the texts may move either way: a text that began at 500 and now begins at 460
    // has a shift of -40.
    const std::int64_t shift = std::int64_t(buffer.size()) - std::int64_t(begin);
    buffer.append(other.buffer, begin, other.starts[to] - begin);
    for (std::uint32_t i = from + 1; i <= to; ++i) {
        starts.push_back(std::uint32_t(std::int64_t(other.starts[i]) + shift));
    }
    if (!indexed) {
        return;
    }
    // The runs of `other` that lie wholly inside [from, to) come along as they are; the texts at
    // the range's two ends, in runs cut by it, are added one by one.
    auto run = std::upper_bound(other.runs.begin(), other.runs.end(), from,
                                [](std::uint32_t position, const Run& r) { return position < r.first; });
    // upper_bound gives the first run that starts after `from`, so the run holding `from` is the
    // one before it.
    if (run != other.runs.begin()) {
        --run;
    }
    std::uint32_t text = from;
    for (; run != other.runs.end() && run->first < to; ++run) {
        const std::uint32_t runEnd = run->first + run->count;
        if (runEnd <= text) {
            continue;
        }
        if (run->first >= text && runEnd <= to) {
            // The texts of a run cut by `from` are added here, once the next whole run shows where
            // they end.
            for (; text < run->first; ++text) {
                addToRuns(firstNew + (text - from));
            }
            Run copy = *run;
            copy.first = firstNew + (run->first - from);
            // A copied run must not grow. summarize takes runs before the first change to be the
            // same as in the previous index and reuses their blocks; a newcomer added to such a
            // run would be missing from the reused bits and would not be found.
            copy.sealed = true;
            runs.push_back(copy);
            blocks.invalidateFrom(runs.size() - 1);
            text = runEnd;
        }
    }
    // What remains lies in a run cut by `to`, or is the whole range when no run fitted inside it.
    for (; text < to; ++text) {
        addToRuns(firstNew + (text - from));
    }
}

// The view leaves the separator out and points into the buffer, so it is good only until the next
// append.
std::string_view ProductSearchIndex::Texts::at(std::uint32_t i) const {
    const std::uint32_t end = starts[i + 1] - (separator != 0 ? 1 : 0);
    return std::string_view(buffer).substr(starts[i], end - starts[i]);
}

void ProductSearchIndex::Texts::reserve(std::size_t count, std::size_t bytes) {
    starts.reserve(count + 1);
    buffer.reserve(bytes);
}

namespace {

// Removes white space at both ends in the Unicode sense, so an id of blanks alone becomes empty
// and counts as no category.
std::string trimmedCategory(std::string_view id) {
    return QString::fromUtf8(id.data(), qsizetype(id.size())).trimmed().toStdString();
}

// The fields are views into `text`. An empty field between two separators is kept, while a
// separator at the very end adds none; an empty text gives no fields.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find(ProductSearchIndex::kFieldSeparator, from);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(from));
            break;
        }
        fields.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return fields;
}

}  // namespace

// Keeps the entries in the order given; positions in the index are positions in that list, and
// withChanges later merges into it by (name, id). The sizes are added up first so that most
// buffers are allocated once.
ProductSearchIndex::ProductSearchIndex(std::vector<ProductSearchEntry> entries, Parts parts) : parts_(parts) {
    const std::size_t count = entries.size();
    std::size_t haystackBytes = 0;
    std::size_t nameBytes = 0;
    std::size_t filterBytes = 0;
    std::size_t suggestionBytes = 0;
    for (const ProductSearchEntry& e : entries) {
        haystackBytes += e.haystack.size() + 1;
        nameBytes += e.nameAndSku.size() + 1;
        filterBytes += e.filterText.size() + 1;
        suggestionBytes += e.suggestionText.size();
    }
    if (parts_ == Parts::everything) {
        filterTexts_.reserve(count, filterBytes);
        suggestions_.reserve(count, suggestionBytes);
    }
    haystacks_.reserve(count, haystackBytes);
    namesAndSkus_.reserve(count, nameBytes);
    ids_.reserve(count, count * 36);
    names_.reserve(count, nameBytes);
    std::unordered_map<std::string, std::uint32_t> groupIndex;
    for (ProductSearchEntry& e : entries) {
        // A new key takes the number of keys known so far, and groupKeys_ grows at the same
        // moment, so group g has its key at position g.
        const auto [group, added] =
            groupIndex.try_emplace(e.deduplicationKey, std::uint32_t(groupIndex.size()));
        if (added) {
            groupKeys_.append(e.deduplicationKey);
        }
        append(std::move(e), group->second);
    }
    rankGroups([](std::uint32_t) { return true; });
    linkGroups();
    haystacks_.summarize();
    namesAndSkus_.summarize();
}

// Numbers the groups from 0 with a map that lives only until finishAdding, so it suits an index
// that began empty, with no further add after finishAdding. Searches need the ranks, links and
// summaries that finishAdding makes.
void ProductSearchIndex::add(ProductSearchEntry&& e) {
    if (!addingGroups_) {
        addingGroups_ = std::make_unique<std::unordered_map<std::string, std::uint32_t>>();
    }
    const auto [group, added] =
        addingGroups_->try_emplace(e.deduplicationKey, std::uint32_t(addingGroups_->size()));
    if (added) {
        groupKeys_.append(e.deduplicationKey);
    }
    append(std::move(e), group->second);
}

void ProductSearchIndex::finishAdding() {
    addingGroups_.reset();
    rankGroups([](std::uint32_t) { return true; });
    linkGroups();
    haystacks_.summarize();
    namesAndSkus_.summarize();
}

// Puts the entry together again from the columns. An index with Parts::search leaves the fields it
// does not keep at their defaults, and withChanges blanks the same fields before it compares with
// this.
ProductSearchEntry ProductSearchIndex::entry(std::uint32_t position) const {
    ProductSearchEntry e;
    e.id = std::string(ids_.at(position));
    e.rowid = rowids_[position];
    e.name = std::string(names_.at(position));
    e.haystack = std::string(haystacks_.at(position));
    e.nameAndSku = std::string(namesAndSkus_.at(position));
    if (categories_[position] >= 0) {
        e.categoryId = categoryNames_[std::size_t(categories_[position])];
    }
    e.isActive = active_[position] != 0;
    e.deduplicationKey = std::string(groupKeys_.at(groups_[position]));
    e.deduplicationScore = scores_[position];
    e.lastSyncedMillis = syncedMillis_[position];
    if (parts_ == Parts::everything) {
        e.filterText = std::string(filterTexts_.at(position));
        e.suggestionText = std::string(suggestions_.at(position));
        e.trackInventory = tracked_[position] != 0;
        e.stockOnHand = stocks_[position];
        e.stockThresholdLow = thresholds_[position];
        e.hasVariants = variants_[position] != 0;
    }
    return e;
}

// The column is filled only with Parts::everything, so a search-only index must not be asked; the
// same holds for suggestionTexts and filterFields. An empty view means no category.
std::string_view ProductSearchIndex::filterCategory(std::uint32_t position) const {
    const std::int32_t slot = filterCategories_[position];
    return slot < 0 ? std::string_view() : std::string_view(filterCategoryNames_[std::size_t(slot)]);
}

std::vector<std::string_view> ProductSearchIndex::suggestionTexts(std::uint32_t position) const {
    return splitFields(suggestions_.at(position));
}

std::vector<std::string_view> ProductSearchIndex::filterFields(std::uint32_t position) const {
    return splitFields(filterTexts_.at(position));
}

// Gives the slot of the trimmed name, adding it when new, or -1 for a missing or blank one. Slots
// are positions in the name list, so names may be added at its end but not removed or moved.
std::int32_t ProductSearchIndex::filterCategoryOf(const std::optional<std::string>& categoryId) {
    const std::string trimmed = categoryId ? trimmedCategory(*categoryId) : std::string();
    if (trimmed.empty()) {
        return -1;
    }
    const auto found = std::find(filterCategoryNames_.begin(), filterCategoryNames_.end(), trimmed);
    if (found != filterCategoryNames_.end()) {
        return std::int32_t(found - filterCategoryNames_.begin());
    }
    filterCategoryNames_.push_back(trimmed);
    return std::int32_t(filterCategoryNames_.size() - 1);
}

// Unlike filterCategoryOf this compares the id untrimmed, so " a" and "a" get different slots, and
// an empty id has a slot of its own.
std::int32_t ProductSearchIndex::categoryOf(const std::optional<std::string>& categoryId) {
    if (!categoryId) {
        return -1;
    }
    const auto found = std::find(categoryNames_.begin(), categoryNames_.end(), *categoryId);
    if (found != categoryNames_.end()) {
        return std::int32_t(found - categoryNames_.begin());
    }
    categoryNames_.push_back(*categoryId);
    return std::int32_t(categoryNames_.size() - 1);
}

// Each column gets exactly one value, which keeps a position pointing at the same product in all
// of them. A new column has to be added here and in appendRange alike.
void ProductSearchIndex::append(ProductSearchEntry&& e, std::uint32_t group) {
    ids_.append(e.id);
    names_.append(e.name);
    haystacks_.append(e.haystack);
    namesAndSkus_.append(e.nameAndSku);
    rowids_.push_back(e.rowid);
    categories_.push_back(categoryOf(e.categoryId));
    active_.push_back(e.isActive ? 1 : 0);
    groups_.push_back(group);
    // Rank 0 here and the top mark below are placeholders until rankGroups has run.
    ranks_.push_back(0);
    scores_.push_back(e.deduplicationScore);
    syncedMillis_.push_back(e.lastSyncedMillis);
    tops_.push_back(1);
    if (parts_ == Parts::everything) {
        filterTexts_.append(e.filterText);
        suggestions_.append(e.suggestionText);
        filterCategories_.push_back(filterCategoryOf(e.categoryId));
        tracked_.push_back(e.trackInventory ? 1 : 0);
        variants_.push_back(e.hasVariants ? 1 : 0);
        stocks_.push_back(e.stockOnHand);
        thresholds_.push_back(e.stockThresholdLow);
    }
}

// Copies group and category numbers as they are, so both indexes must number their groups and
// categories alike; withChanges copies those tables first. nextInGroup_ and shared_ are left out
// because they depend on positions, and linkGroups makes them anew.
void ProductSearchIndex::appendRange(const ProductSearchIndex& other, std::uint32_t from, std::uint32_t to) {
    if (from >= to) {
        return;
    }
    ids_.appendRange(other.ids_, from, to);
    names_.appendRange(other.names_, from, to);
    haystacks_.appendRange(other.haystacks_, from, to);
    namesAndSkus_.appendRange(other.namesAndSkus_, from, to);
    auto copy = [&](auto& into, const auto& source) {
        into.insert(into.end(), source.begin() + from, source.begin() + to);
    };
    copy(tops_, other.tops_);
    copy(rowids_, other.rowids_);
    copy(categories_, other.categories_);
    copy(active_, other.active_);
    copy(groups_, other.groups_);
    copy(ranks_, other.ranks_);
    copy(scores_, other.scores_);
    copy(syncedMillis_, other.syncedMillis_);
    if (parts_ == Parts::everything) {
        filterTexts_.appendRange(other.filterTexts_, from, to);
        suggestions_.appendRange(other.suggestions_, from, to);
        copy(filterCategories_, other.filterCategories_);
        copy(tracked_, other.tracked_);
        copy(variants_, other.variants_);
        copy(stocks_, other.stocks_);
        copy(thresholds_, other.thresholds_);
    }
}

// Orders the members of each affected group from least to most preferred and leaves the ranks of
// the other groups alone.
template <class Affected>
void ProductSearchIndex::rankGroups(Affected affected) {
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> members;
    for (std::uint32_t i = 0; i < groups_.size(); ++i) {
        if (affected(groups_[i])) {
            members[groups_[i]].push_back(i);
        }
    }
    for (auto& [group, positions] : members) {
        // Higher score, then the later sync, then the greater id in UTF-16 order is preferred.
        std::sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (scores_[a] != scores_[b]) {
                return scores_[a] < scores_[b];
            }
            if (syncedMillis_[a] != syncedMillis_[b]) {
                return syncedMillis_[a] < syncedMillis_[b];
            }
            // Compared as QString because UTF-16 order differs from byte order: a character above
            // U+FFFF sorts before U+FF00 here, but after it by UTF-8 bytes.
            return QString::fromUtf8(ids_.at(a)) < QString::fromUtf8(ids_.at(b));
        });
        // Members with (score, sync time) of (2, 10), (5, 20) and (5, 10) get ranks 0, 2 and 1,
        // and only the second is marked as the top.
        for (std::uint32_t rank = 0; rank < positions.size(); ++rank) {
            ranks_[positions[rank]] = rank;
            tops_[positions[rank]] = rank + 1 == positions.size() ? 1 : 0;
        }
    }
}

// Makes a new index in which the products with a changed rowid are replaced by those in `current`;
// a changed row without an entry there is dropped. changedRowids must be in ascending order for
// the binary search. Returns nothing when the result would equal this index.
std::optional<ProductSearchIndex> ProductSearchIndex::withChanges(
    const std::vector<std::int64_t>& changedRowids, std::vector<ProductSearchEntry> current) const {
    if (parts_ == Parts::search) {
        // What this index does not keep cannot change it (a sale's stock change, for one).
        for (ProductSearchEntry& e : current) {
            e.filterText.clear();
            e.suggestionText.clear();
            e.trackInventory = false;
            e.stockOnHand = 0;
            e.stockThresholdLow = 0;
            e.hasVariants = false;
        }
    }
    std::unordered_set<std::string_view> currentIds;
    for (const ProductSearchEntry& e : current) {
        currentIds.insert(e.id);
    }
    const std::uint32_t count = std::uint32_t(size());
    std::vector<std::uint32_t> leaving;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The id is tested as well, so that a product that comes back under another rowid replaces
        // its old entry and does not stand beside it.
        if (std::binary_search(changedRowids.begin(), changedRowids.end(), rowids_[i]) ||
            currentIds.contains(ids_.at(i))) {
            leaving.push_back(i);
        }
    }
    // With equal counts, each leaving product is compared in full with the entry of the same
    // rowid; one difference is enough to build the new index.
    if (leaving.size() == current.size()) {
        std::unordered_map<std::int64_t, const ProductSearchEntry*> byRowid;
        for (const ProductSearchEntry& e : current) {
            byRowid.emplace(e.rowid, &e);
        }
        const bool same = std::all_of(leaving.begin(), leaving.end(), [&](std::uint32_t i) {
            const auto found = byRowid.find(rowids_[i]);
            return found != byRowid.end() && *found->second == entry(i);
        });
        if (same) {
            return std::nullopt;
        }
    }

    // (name, id) orders the list, both compared byte by byte as the database does.
    auto before = [](std::string_view nameA, std::string_view idA, std::string_view nameB,
                     std::string_view idB) {
        const int byName = nameA.compare(nameB);
        return byName != 0 ? byName < 0 : idA < idB;
    };
    std::sort(current.begin(), current.end(), [&](const ProductSearchEntry& a, const ProductSearchEntry& b) {
        return before(a.name, a.id, b.name, b.id);
    });

    ProductSearchIndex next(parts_);
    // The name and key tables are copied whole so that the numbers in the copied columns keep
    // their meaning, even if some names or keys have no product left.
    next.categoryNames_ = categoryNames_;
    next.filterCategoryNames_ = filterCategoryNames_;

    next.groupKeys_ = groupKeys_;
    const std::size_t total = count - leaving.size() + current.size();
    next.haystacks_.reserve(total, haystacks_.buffer.size());
    next.namesAndSkus_.reserve(total, namesAndSkus_.buffer.size());
    next.ids_.reserve(total, ids_.buffer.size());
    next.names_.reserve(total, names_.buffer.size());
    if (parts_ == Parts::everything) {
        next.filterTexts_.reserve(total, filterTexts_.buffer.size());
        next.suggestions_.reserve(total, suggestions_.buffer.size());
    }

    // The groups of the newcomers' keys, looked up in one pass over the known keys.
    std::unordered_map<std::string_view, std::uint32_t> groupOfKey;
    // Filled after the sort, because the keys are views into the strings of `current`, which
    // sorting moves. The greatest number marks a key that has no group yet.
    for (const ProductSearchEntry& e : current) {
        groupOfKey.emplace(e.deduplicationKey, std::numeric_limits<std::uint32_t>::max());
    }
    const std::uint32_t knownGroups = std::uint32_t(groupKeys_.starts.size() - 1);
    for (std::uint32_t g = 0; g < knownGroups; ++g) {
        const auto found = groupOfKey.find(groupKeys_.at(g));
        if (found != groupOfKey.end()) {
            found->second = g;
        }
    }
    // Leaves room for one new group per newcomer, the most there can be.
    std::vector<std::uint8_t> affected(knownGroups + current.size(), 0);
    for (const std::uint32_t i : leaving) {
        affected[groups_[i]] = 1;
    }
    std::vector<std::uint32_t> newcomerGroups;
    for (const ProductSearchEntry& e : current) {
        // A reference, so that the number given to a new key is stored and a second newcomer with
        // the same key joins that group.
        std::uint32_t& group = groupOfKey.at(e.deduplicationKey);
        if (group == std::numeric_limits<std::uint32_t>::max()) {
            group = std::uint32_t(next.groupKeys_.starts.size() - 1);
            next.groupKeys_.append(e.deduplicationKey);
        }
        affected[group] = 1;
        newcomerGroups.push_back(group);
    }

    std::size_t newcomer = 0;
    std::uint32_t from = 0;
    // Texts before this one are copied as they are, in the same places.
    std::uint32_t firstChange = count;
    // Copies the untouched stretch up to `position`, then adds the newcomers that sort before the
    // product there. With product 4 leaving and one newcomer before 7, the new list is 0 to 3, 5
    // and 6, the newcomer, then 7 and on.
    auto placeNewcomersBefore = [&](std::uint32_t position) {
        while (newcomer < current.size() &&
               (position == count || before(current[newcomer].name, current[newcomer].id, names_.at(position),
                                            ids_.at(position)))) {
            firstChange = std::min(firstChange, position);
            next.appendRange(*this, from, position);
            from = position;
            const std::uint32_t group = newcomerGroups[newcomer];
            next.append(std::move(current[newcomer]), group);
            ++newcomer;
        }
    };
    std::size_t leave = 0;
    for (std::uint32_t position = 0; position < count; ++position) {
        if (leave < leaving.size() && leaving[leave] == position) {
            firstChange = std::min(firstChange, position);
            next.appendRange(*this, from, position);
            from = position + 1;
            ++leave;
            continue;
        }
        placeNewcomersBefore(position);
    }
    next.appendRange(*this, from, count);
    // The rest has just been copied, so the stretch must be empty now; otherwise placing the last
    // newcomers would copy it a second time.
    from = count;
    placeNewcomersBefore(count);
    // Copied ranks are still right for groups that neither lost nor gained a member, so only the
    // others are sorted again.
    next.rankGroups([&](std::uint32_t group) { return affected[group] != 0; });
    next.linkGroups();
    next.haystacks_.summarize(&haystacks_, firstChange);
    next.namesAndSkus_.summarize(&namesAndSkus_, firstChange);
    return next;
}

// Calls `take` with the matching positions from `from` on, in ascending order, until it returns
// false. The result is then the position to go on from; nothing is returned when the texts ran
// out.
template <class Take>
std::optional<std::uint32_t> ProductSearchIndex::scanFrom(const Texts& t, std::string_view needle,
                                                          std::uint32_t from, Take& take) const {
    const std::uint32_t count = t.size();
    // An empty needle matches each text, so there are no bits to test and no bytes to compare.
    if (needle.empty()) {
        for (std::uint32_t product = from; product < count; ++product) {
            if (!take(product)) {
                return product + 1;
            }
        }
        return std::nullopt;
    }
    if (!t.indexed) {
        return scanRange(t, from, count, needle, take);
    }
    // The run that holds `from`, then each later one whose pieces may hold the needle.
    auto run = std::upper_bound(t.runs.begin(), t.runs.end(), from,
                                [](std::uint32_t position, const Run& r) { return position < r.first; });
    if (run != t.runs.begin()) {
        --run;
    }
    const std::vector<std::uint32_t> bits = needleBits(needle);
    const auto scanRun = [&](std::size_t i) -> std::optional<std::uint32_t> {
        const Run& one = t.runs[i];
        const std::uint32_t end = one.first + one.count;
        // The first run can begin before `from`, and only its part from there on is scanned.
        if (end <= from) {
            return std::nullopt;
        }
        return scanRange(t, std::max(from, one.first), end, needle, take);
    };
    constexpr std::size_t kBlockRuns = RunBlocks::kRuns;
    std::size_t r = std::size_t(run - t.runs.begin());
    const std::size_t covered = std::min(t.blocks.covered, t.runs.size());
    while (r < covered) {
        const std::size_t block = r / kBlockRuns;
        const std::size_t blockEnd = std::min(covered, (block + 1) * kBlockRuns);
        // In the first block the runs before r are masked out: r = 70 is run 6 of block 1, so bits
        // 0 to 5 are cleared. Later rounds start at a block's first run and clear nothing.
        std::uint64_t held = t.blocks.holding(block, bits) & (~std::uint64_t(0) << (r % kBlockRuns));
        // Only `covered` runs may be answered for by the blocks. 70 covered runs leave 6 in block
        // 1, so the mask is 63. A full block skips this, since shifting by 64 is undefined.
        if (blockEnd - block * kBlockRuns < kBlockRuns) {
            held &= (std::uint64_t(1) << (blockEnd - block * kBlockRuns)) - 1;
        }
        for (; held != 0; held &= held - 1) {
            if (const auto stopped = scanRun(block * kBlockRuns + std::size_t(std::countr_zero(held)))) {
                return stopped;
            }
        }
        r = blockEnd;
    }
    // Runs added since the blocks were made, one by one.
    for (; r < t.runs.size(); ++r) {
        if (runHolds(t.runs[r], bits)) {
            if (const auto stopped = scanRun(r)) {
                return stopped;
            }
        }
    }
    return std::nullopt;
}

// Searches the joined texts [from, to) in one go, not text by text, and works out afterwards which
// product a match belongs to. It needs texts stored with a separator.
template <class Take>
std::optional<std::uint32_t> ProductSearchIndex::scanRange(const Texts& t, std::uint32_t from,
                                                           std::uint32_t to, std::string_view needle,
                                                           Take& take) {
    if (from >= to) {
        return std::nullopt;
    }
    const char* const base = t.buffer.data();
    const char* const end = base + t.starts[to];
    std::uint32_t product = from;
    const char* at = base + t.starts[from];
    while (product < to) {
        const char* found = find(at, end, needle);
        if (found == end) {
            break;
        }
        const std::uint32_t offset = std::uint32_t(found - base);
        // Moves on to the text that holds the match. The match lies before starts[to], so the loop
        // stops at a product below `to`.
        while (t.starts[product + 1] <= offset) {
            ++product;
        }
        // The text's own end, without its line feed: a match that runs into the next product's
        // text is not one.
        const std::uint32_t textEnd = t.starts[product + 1] - 1;
        // "ab" and "cd" are stored as "ab\ncd\n". The needle "b\nc" is found at offset 1 and would
        // end at 4, past the first text's end at 2, so it is passed over.
        if (offset + needle.size() <= textEnd) {
            if (!take(product)) {
                return product + 1;
            }
            // Goes on with the next text, so a product is reported once however often it holds the
            // needle.
            at = base + t.starts[product + 1];
            ++product;
        } else {
            at = found + 1;
        }
    }
    return std::nullopt;
}

// Chains the members of each group by ascending position. Groups 0, 1, 0 give the first product a
// link to position 2, the other two none, and mark the first and third as shared.
void ProductSearchIndex::linkGroups() {
    const std::size_t count = groups_.size();
    std::vector<std::uint32_t> later(groupKeys_.size(), kNoProduct);
    nextInGroup_.assign(count, kNoProduct);
    shared_.assign(count, 0);
    // Walking backwards means that `later` has the nearest following member of the group when a
    // product is reached.
    for (std::size_t i = count; i-- > 0;) {
        std::uint32_t& next = later[groups_[i]];
        nextInGroup_[i] = next;
        if (next != kNoProduct) {
            shared_[i] = 1;
            shared_[next] = 1;
        }
        next = std::uint32_t(i);
    }
}

ProductSearchIndex::MatchState ProductSearchIndex::startMatch(std::string needle,
                                                              const Filter& filter) const {
    MatchState state;
    state.needle = std::move(needle);
    state.filter = filter;
    // Only one member per group has the top mark, so there is nothing left to deduplicate.
    if (filter.representativesOnly) {
        state.filter.deduplicate = false;
    }
    // The filter text goes with trimmed category names, the others with exact ids; passes makes
    // the same choice, and the slot found here is only good for that list.
    const bool trimmedCategories = filter.text == Text::filter;
    const std::string wanted =
        filter.categoryId ? (trimmedCategories ? trimmedCategory(*filter.categoryId) : *filter.categoryId)
                          : std::string();
    if (!wanted.empty()) {
        const std::vector<std::string>& names = trimmedCategories ? filterCategoryNames_ : categoryNames_;
        const auto found = std::find(names.begin(), names.end(), wanted);
        // A category without a slot belongs to no product, so the search is complete before it
        // starts.
        if (found == names.end()) {
            state.complete = true;
        }
        state.category = std::int32_t(found - names.begin());
    }
    return state;
}

bool ProductSearchIndex::passes(const MatchState& state, std::uint32_t position) const {
    const Filter& filter = state.filter;
    // The top mark is set for the whole group regardless of the filter: when a group's top is
    // inactive and inactive products are left out, the group gives nothing. Deduplication differs,
    // as it takes the best among the members that pass and match.
    if (filter.representativesOnly && tops_[position] == 0) {
        return false;
    }
    if (!filter.includeInactive && active_[position] == 0) {
        return false;
    }
    if (state.category >= 0) {
        const auto& categorySlots = filter.text == Text::filter ? filterCategories_ : categories_;
        return categorySlots[position] == state.category;
    }
    return true;
}

// Continues where the last call stopped until `found` has `count` entries in all, not `count`
// more. A completed state, or one that has enough already, is left as it is.
void ProductSearchIndex::readMatches(MatchState& state, std::size_t count) const {
    if (state.complete || state.found.size() >= count) {
        return;
    }
    const Texts& t = texts(state.filter.text);
    const std::string_view needle = state.needle;
    auto take = [&](std::uint32_t position) {
        if (!passes(state, position)) {
            return true;
        }
        // A product alone in its group needs no entry in placedGroups, which saves the set lookup
        // for it.
        if (!state.filter.deduplicate || shared_[position] == 0) {
            state.found.push_back(position);
        } else if (state.placedGroups.insert(groups_[position]).second) {
            // The group's first match gives its place; the best of its members that match, all of
            // which lie further on, stands there.
            std::uint32_t best = position;
            // The member chosen may lie further on than the match that gave the place, so `found`
            // need not be ascending. When the scan reaches that member itself, its group is
            // already placed and it is skipped.
            for (std::uint32_t other = nextInGroup_[position]; other != kNoProduct;
                 other = nextInGroup_[other]) {
                if (ranks_[other] > ranks_[best] && passes(state, other) && contains(t.at(other), needle)) {
                    best = other;
                }
            }
            state.found.push_back(best);
        }
        return state.found.size() < count;
    };
    const std::optional<std::uint32_t> stopped = scanFrom(t, needle, state.next, take);
    state.next = stopped.value_or(t.size());
    // Also complete when the last wanted match was the last product, so that no further call is
    // needed to learn that nothing follows.
    state.complete = !stopped || state.next >= t.size();
}

std::vector<std::uint32_t> ProductSearchIndex::match(std::string_view needle, const Filter& filter) const {
    MatchState state = startMatch(std::string(needle), filter);
    readMatches(state, filter.limit);
    // The move is written out because a member of a local object would otherwise be copied on
    // return.
    return std::move(state.found);
}

}  // namespace nelvo
