#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace nelvo {

class IndexBytesReader;
class IndexBytesWriter;

// Which pieces occur in runs of consecutive texts of about 8 kB: every byte exactly, pairs and
// triples of bytes and runs of four and of five digits hashed into a bitmap per run, and the bitmaps
// of 64 runs side by side. A needle can only occur in a run whose bitmap holds every piece of it,
// so a search reads the texts of those runs alone; a needle that few texts hold costs a look at
// each block of runs, not a pass over every text. Texts are numbered from 0 in the order they are
// added; the texts themselves are kept by the caller.
class TextRuns {
public:
    struct Run {
        static constexpr std::size_t kPieceWords = 128;  // 8,192 bits
        // The first text of the run and how many follow it.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t bytes = 0;
        // Copied whole from another index: texts added later start a run of their own.
        bool sealed = false;
        // Every byte that occurs, exactly.
        std::uint64_t singles[4] = {};
        // Pairs and triples of bytes, hashed.
        std::uint64_t pieces[kPieceWords] = {};
        // Runs of four and of five digits, hashed: barcodes and SKUs hold every triple of digits in
        // nearly every run, so their triples alone pass nearly every run.
        static constexpr std::size_t kDigitWords = 64;  // 4,096 bits
        std::uint64_t digits[kDigitWords] = {};

        static constexpr std::size_t kWords = 4 + kPieceWords + kDigitWords;

        void add(std::string_view text);
        // Word `w` of singles, pieces and digits, in that order.
        std::uint64_t word(std::size_t w) const {
            return w < 4 ? singles[w] : w < 4 + kPieceWords ? pieces[w - 4] : digits[w - 4 - kPieceWords];
        }
        bool holds(const std::vector<std::uint32_t>& bits) const {
            return std::all_of(bits.begin(), bits.end(),
                               [&](std::uint32_t bit) { return ((word(bit >> 6) >> (bit & 63)) & 1) != 0; });
        }
    };

    // The bits a run must hold for `needle` to occur in it, each a place in Run::word's order.
    static std::vector<std::uint32_t> needleBits(std::string_view needle);

    // Adds the next text, number `text`, to the last run, or to a new one when that is full.
    void add(std::uint32_t text, std::string_view value);
    // A run copied whole from another index, its first text renumbered to `first`.
    void addCopy(const Run& run, std::uint32_t first);
    const std::vector<Run>& runs() const { return runs_; }
    // The run that holds text `text` (the first run when none does).
    std::size_t runAtOrBefore(std::uint32_t text) const;

    // Puts the runs side by side in blocks, after texts were added; the blocks of `previous` whose
    // runs all end before text `unchangedTexts` are taken as they are (those runs are copies).
    void summarize(const TextRuns* previous = nullptr, std::uint32_t unchangedTexts = 0);

    // The runs as bytes; load() reads them back for `textCount` texts and summarizes them, failing
    // (false) on runs that do not cover those texts one after another.
    void save(IndexBytesWriter& out) const;
    bool load(IndexBytesReader& in, std::uint32_t textCount);

    // Calls `visit` with each run from `fromRun` on whose bitmap holds every one of `bits`, in order,
    // until it answers false. Runs added since the last summarize are tested one by one.
    template <class Visit>
    void visitCandidates(const std::vector<std::uint32_t>& bits, std::size_t fromRun, Visit&& visit) const {
        std::size_t r = fromRun;
        const std::size_t covered = std::min(blocks_.covered, runs_.size());
        while (r < covered) {
            const std::size_t block = r / kBlockRuns;
            const std::size_t blockEnd = std::min(covered, (block + 1) * kBlockRuns);
            std::uint64_t held = blocks_.holding(block, bits) & (~std::uint64_t(0) << (r % kBlockRuns));
            if (blockEnd - block * kBlockRuns < kBlockRuns) {
                held &= (std::uint64_t(1) << (blockEnd - block * kBlockRuns)) - 1;
            }
            for (; held != 0; held &= held - 1) {
                if (!visit(runs_[block * kBlockRuns + std::size_t(std::countr_zero(held))])) {
                    return;
                }
            }
            r = blockEnd;
        }
        for (; r < runs_.size(); ++r) {
            if (runs_[r].holds(bits) && !visit(runs_[r])) {
                return;
            }
        }
    }

private:
    static constexpr std::size_t kBlockRuns = 64;

    // For each bit of a run, one word whose bit i is that of the block's run i: a needle tests a
    // block's 64 runs with one word per bit it needs, so matches far into the list are reached a
    // block at a time, not a run at a time.
    struct RunBlocks {
        static constexpr std::size_t kWordsPerBlock = Run::kWords * kBlockRuns;
        std::vector<std::uint64_t> words;
        // Runs [0, covered) are summarized.
        std::size_t covered = 0;

        void summarize(const std::vector<Run>& runs, const RunBlocks* previous, std::size_t keep);
        // A run changed or was added: the summary holds only up to its block.
        void invalidateFrom(std::size_t run) { covered = std::min(covered, run / kBlockRuns * kBlockRuns); }
        // Of the block's runs, those that hold every bit.
        std::uint64_t holding(std::size_t block, const std::vector<std::uint32_t>& bits) const {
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
    };

    std::vector<Run> runs_;
    RunBlocks blocks_;
};

}  // namespace nelvo
