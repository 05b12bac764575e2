#include "core/search/text_runs.h"

#include "core/search/index_bytes.h"

namespace nelvo {
namespace {

// A run closes once its texts hold this many bytes, or this many texts: its bitmap is then sparse
// enough that a needle's pieces seldom all fall on bits that other pieces set.
constexpr std::uint32_t kRunBytes = 8192;
constexpr std::uint32_t kRunTexts = 256;
constexpr unsigned kPieceBits = 13;
static_assert((std::size_t(1) << kPieceBits) == 64 * TextRuns::Run::kPieceWords);

// The bit of a pair or a triple of bytes; pairs and triples fall on different bits.
std::uint32_t pieceBit(std::uint32_t piece) {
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
    return (1u << 24) | (std::uint32_t(std::uint8_t(at[0])) << 8) | std::uint8_t(at[1]);
}
std::uint32_t tripleOf(const char* at) {
    return (2u << 24) | (std::uint32_t(std::uint8_t(at[0])) << 16) |
           (std::uint32_t(std::uint8_t(at[1])) << 8) | std::uint8_t(at[2]);
}

constexpr unsigned kDigitBits = 12;
static_assert((std::size_t(1) << kDigitBits) == 64 * TextRuns::Run::kDigitWords);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bit of the `length` digits at `at` (four or five); the two lengths fall on different bits.
std::uint32_t digitsBit(const char* at, std::size_t length) {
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
        digitsSoFar = isDigit(at[i]) ? digitsSoFar + 1 : 0;
        if (digitsSoFar >= 4) {
            each(digitsBit(at + i - 3, 4));
        }
        if (digitsSoFar >= 5) {
            each(digitsBit(at + i - 4, 5));
        }
    }
}

// Where the pieces and the digits start among a run's bits (Run::word's order).
constexpr std::uint32_t kPiecePlaces = 4 * 64;
constexpr std::uint32_t kDigitPlaces = kPiecePlaces + (1u << kPieceBits);

// Turns 64 words over: bit j of word i becomes bit i of word j.
void transpose64(std::uint64_t a[64]) {
    std::uint64_t m = 0x00000000FFFFFFFFULL;
    for (unsigned j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (unsigned k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k | j] ^= t;
            a[k] ^= t << j;
        }
    }
}

}  // namespace

void TextRuns::Run::add(std::string_view text) {
    const char* at = text.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t byte = std::uint8_t(at[i]);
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
    forEachDigitsBit(at, n,
                     [this](std::uint32_t bit) { digits[bit >> 6] |= std::uint64_t(1) << (bit & 63); });
    ++count;
    bytes += std::uint32_t(std::min<std::size_t>(n + 1, kRunBytes));
}

std::vector<std::uint32_t> TextRuns::needleBits(std::string_view needle) {
    std::vector<std::uint32_t> bits;
    const char* at = needle.data();
    const std::size_t n = needle.size();
    for (std::size_t i = 0; i < n; ++i) {
        bits.push_back(std::uint8_t(at[i]));
    }
    if (n == 2) {
        bits.push_back(kPiecePlaces + pieceBit(pairOf(at)));
    }
    for (std::size_t i = 0; n > 2 && i + 2 < n; ++i) {
        bits.push_back(kPiecePlaces + pieceBit(tripleOf(at + i)));
        bits.push_back(kPiecePlaces + secondTripleBit(tripleOf(at + i)));
    }
    forEachDigitsBit(at, n, [&](std::uint32_t bit) { bits.push_back(kDigitPlaces + bit); });
    std::sort(bits.begin(), bits.end());
    bits.erase(std::unique(bits.begin(), bits.end()), bits.end());
    return bits;
}

void TextRuns::add(std::uint32_t text, std::string_view value) {
    if (runs_.empty() || runs_.back().sealed || runs_.back().bytes >= kRunBytes ||
        runs_.back().count >= kRunTexts) {
        runs_.emplace_back();
        runs_.back().first = text;
    }
    runs_.back().add(value);
    blocks_.invalidateFrom(runs_.size() - 1);
}

void TextRuns::addCopy(const Run& run, std::uint32_t first) {
    runs_.push_back(run);
    runs_.back().first = first;
    runs_.back().sealed = true;
    blocks_.invalidateFrom(runs_.size() - 1);
}

std::size_t TextRuns::runAtOrBefore(std::uint32_t text) const {
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), text,
                         [](std::uint32_t position, const Run& r) { return position < r.first; });
    return after == runs_.begin() ? 0 : std::size_t(after - runs_.begin()) - 1;
}

void TextRuns::summarize(const TextRuns* previous, std::uint32_t unchangedTexts) {
    std::size_t same = 0;
    while (previous && same < previous->runs_.size() && same < runs_.size() &&
           previous->runs_[same].first + previous->runs_[same].count <= unchangedTexts) {
        ++same;
    }
    blocks_.summarize(runs_, previous ? &previous->blocks_ : nullptr, same / kBlockRuns);
}

void TextRuns::RunBlocks::summarize(const std::vector<Run>& runs, const RunBlocks* previous,
                                    std::size_t keep) {
    const std::size_t count = (runs.size() + kBlockRuns - 1) / kBlockRuns;
    keep = previous ? std::min({keep, count, previous->covered / kBlockRuns}) : 0;
    std::vector<std::uint64_t> next(count * kWordsPerBlock);
    if (keep > 0) {
        std::copy_n(previous->words.begin(), keep * kWordsPerBlock, next.begin());
    }
    std::uint64_t matrix[kBlockRuns];
    for (std::size_t block = keep; block < count; ++block) {
        std::uint64_t* into = next.data() + block * kWordsPerBlock;
        for (std::size_t w = 0; w < Run::kWords; ++w) {
            for (std::size_t i = 0; i < kBlockRuns; ++i) {
                const std::size_t run = block * kBlockRuns + i;
                matrix[i] = run < runs.size() ? runs[run].word(w) : 0;
            }
            transpose64(matrix);
            std::copy_n(matrix, kBlockRuns, into + w * 64);
        }
    }
    words = std::move(next);
    covered = runs.size();
}

void TextRuns::save(IndexBytesWriter& out) const {
    out.vector(runs_);
}

bool TextRuns::load(IndexBytesReader& in, std::uint32_t textCount) {
    std::vector<Run> runs;
    if (!in.vector(runs)) {
        return false;
    }
    std::uint64_t next = 0;
    for (const Run& run : runs) {
        if (run.first != next || run.count == 0) {
            return false;
        }
        next += run.count;
    }
    if (next != textCount) {
        return false;
    }
    runs_ = std::move(runs);
    blocks_ = {};
    summarize();
    return true;
}

}  // namespace nelvo
