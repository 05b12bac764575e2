#pragma once

#include "core/search/text_runs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nelvo {

class IndexBytesReader;
class IndexBytesWriter;

// What the search index keeps of one product; every text already in lower case.
struct ProductSearchEntry {
    std::string id{};
    // The row the product sits in: what a write reports as changed.
    std::int64_t rowid = 0;
    // The stored name, as the list is ordered by it (then by id, byte by byte).
    std::string name{};
    // The text the sale screens search.
    std::string haystack{};
    // The name and the SKU, joined by a blank: the text the global search matches.
    std::string nameAndSku{};
    std::optional<std::string> categoryId{};
    bool isActive = true;
    // Products of one key are duplicates of each other; the best-scored one stands for them.
    std::string deduplicationKey{};
    std::int64_t deduplicationScore = 0;
    std::int64_t lastSyncedMillis = 0;
    // The texts the products page filters by (name, SKU, brand, category name, description,
    // barcodes, each variant's name, SKU and barcode, in this order), lower case, each followed by
    // kFieldSeparator, so a query never matches across two of them. Translations are left out.
    std::string filterText{};
    // The product's name, SKU, brand and category name as stored, trimmed, each followed by
    // kFieldSeparator: what the products page suggests while the user types.
    std::string suggestionText{};
    // What the products page's stock figures read before the branch stock is laid over them.
    bool trackInventory = false;
    double stockOnHand = 0;
    double stockThresholdLow = 0;
    bool hasVariants = false;

    bool operator==(const ProductSearchEntry&) const = default;
};

// One store's products in list order, held compactly so that a keystroke finds the products
// whose text holds the needle without touching the database or decoding a row: the texts sit in
// one buffer, and TextRuns keeps which pieces occur in runs of about 8 kB of them. A keystroke
// reads only the runs whose bitmap holds every piece of the needle, so a needle that few products
// hold costs a look at each block of runs, not a pass over every text. A result equals testing
// each product's text for the needle one by one, in list order, and keeping the best of each
// duplicate key at the place of its first match.
class ProductSearchIndex {
public:
    enum class Text { haystack, nameAndSku, filter };
    // Ends each field of `filterText` and `suggestionText`; no typed query holds it.
    static constexpr char kFieldSeparator = '\x1f';

    struct Filter {
        bool includeInactive = false;
        // None or empty: every category. With Text::filter both sides are compared trimmed.
        std::optional<std::string> categoryId{};
        bool deduplicate = true;
        // Only the one product that stands for its duplicate key across the whole catalogue, as a
        // full list of the store gives it, whether or not it matches; `deduplicate` is then moot.
        bool representativesOnly = false;
        Text text = Text::haystack;
        std::size_t limit = std::numeric_limits<std::size_t>::max();
    };

    // What an index keeps of each product: everything, or only what the sale screens' and the
    // global search's lists read (their texts, ids, names, categories and duplicate groups), which
    // leaves out the products page's texts, suggestions and stock figures: about half the memory.
    // The products page's readers (filterFields, suggestionTexts, the stock figures, Text::filter)
    // need an index of everything.
    enum class Parts { search, everything };

    ProductSearchIndex() = default;
    explicit ProductSearchIndex(Parts parts) : parts_(parts) {}
    // `entries` in the order results are listed.
    explicit ProductSearchIndex(std::vector<ProductSearchEntry> entries, Parts parts = Parts::everything);
    Parts parts() const { return parts_; }

    // An index made one entry at a time, in the order results are listed, so that no list of every
    // entry is held beside it: add() each, then finishAdding() once, before the index is read.
    void add(ProductSearchEntry&& entry);
    void finishAdding();

    // The index after a write changed the rows `changedRowids` (sorted): their products, and any
    // other product of an id in `current`, leave; `current` (what those rows hold now in this
    // store) take their places in list order. None when the index would stay as it is, as after
    // a sale that moved stock only.
    std::optional<ProductSearchIndex> withChanges(const std::vector<std::int64_t>& changedRowids,
                                                  std::vector<ProductSearchEntry> current) const;

    // Positions of the products whose text contains `needle` (already lower case; empty: every
    // product), filtered, in list order; at most `filter.limit`, and no text past the one that
    // reached it is read.
    std::vector<std::uint32_t> match(std::string_view needle, const Filter& filter) const;

    // A match read a stretch at a time: the first positions of a long list are known after reading
    // only as many texts as they need (see ProductSearchMatches).
    struct MatchState {
        std::string needle{};
        Filter filter{};
        // The slot of the wanted category; -1 for every category.
        std::int32_t category = -1;
        // The next text to read.
        std::uint32_t next = 0;
        bool complete = false;
        std::vector<std::uint32_t> found{};
        // Duplicate groups already given a place.
        std::unordered_set<std::uint32_t> placedGroups{};
    };
    MatchState startMatch(std::string needle, const Filter& filter) const;
    // Reads on until `state` holds `count` positions or every text was read.
    void readMatches(MatchState& state, std::size_t count) const;

    std::size_t size() const { return rowids_.size(); }
    std::string id(std::uint32_t position) const { return std::string(ids_.at(position)); }
    // The stored name, as written (not lower-cased).
    std::string_view name(std::uint32_t position) const { return names_.at(position); }
    bool isActive(std::uint32_t position) const { return active_[position] != 0; }
    bool tracksInventory(std::uint32_t position) const { return tracked_[position] != 0; }
    bool hasVariants(std::uint32_t position) const { return variants_[position] != 0; }
    double stockOnHand(std::uint32_t position) const { return stocks_[position]; }
    double stockThresholdLow(std::uint32_t position) const { return thresholds_[position]; }
    // Whether the product stands for its duplicate key (see Filter::representativesOnly).
    bool isRepresentative(std::uint32_t position) const { return tops_[position] != 0; }
    // The trimmed category id, empty for none.
    std::string_view filterCategory(std::uint32_t position) const;
    // The trimmed category ids of the store, each once; filterCategorySlot gives a position's.
    const std::vector<std::string>& filterCategories() const { return filterCategoryNames_; }
    std::int32_t filterCategorySlot(std::uint32_t position) const { return filterCategories_[position]; }
    // The suggestion texts of the product (name, SKU, brand, category name), blank ones included.
    std::vector<std::string_view> suggestionTexts(std::uint32_t position) const;
    // The lower-case filter texts of the product; the first four are those of suggestionTexts.
    std::vector<std::string_view> filterFields(std::uint32_t position) const;

    // The index as bytes, and back: load() gives none for bytes that are not a whole index in this
    // build's form, so a damaged copy is built again rather than searched.
    void save(IndexBytesWriter& out) const;
    static std::optional<ProductSearchIndex> load(IndexBytesReader& in);

    // Whether `needle` occurs in `text`, tried the way the index tries every product.
    static bool contains(std::string_view text, std::string_view needle);

private:
    struct Texts {
        explicit Texts(char separatorAfterEach = 0, bool withRuns = false)
            : separator(separatorAfterEach), indexed(withRuns) {}

        // The texts one after another, each followed by `separator` when there is one.
        std::string buffer;
        // Where each text starts; one more entry marks the end.
        std::vector<std::uint32_t> starts{0};
        char separator;
        // Whether the texts are kept in runs (those a keystroke searches).
        bool indexed;
        TextRuns runs;

        void append(std::string_view text);
        // Texts [from, to) of `other`, copied as one block; runs of `other` that lie wholly inside
        // are copied, not made again.
        void appendRange(const Texts& other, std::uint32_t from, std::uint32_t to);
        std::string_view at(std::uint32_t i) const;
        void reserve(std::size_t count, std::size_t bytes);
        std::uint32_t size() const { return std::uint32_t(starts.size() - 1); }
        // Summarizes the runs into blocks (after texts were added), keeping the blocks of `previous`
        // whose runs all lie before text `unchangedTexts` (those runs are copies of its own).
        void summarize(const Texts* previous = nullptr, std::uint32_t unchangedTexts = 0);
        void save(IndexBytesWriter& out) const;
        // Reads back `count` texts (any count when none), summarized.
        bool load(IndexBytesReader& in, std::optional<std::uint32_t> count);

    private:
        // Adds text `i` (already in the buffer) to the last run, or to a new one when that is full.
        void addToRuns(std::uint32_t i);
    };

    const Texts& texts(Text which) const {
        return which == Text::haystack     ? haystacks_
               : which == Text::nameAndSku ? namesAndSkus_
                                           : filterTexts_;
    }
    // Calls `take` with each position from `from` on whose text contains `needle`, in list order,
    // until it answers false; gives the position to go on from, or none once every text was read.
    template <class Take>
    std::optional<std::uint32_t> scanFrom(const Texts& t, std::string_view needle, std::uint32_t from,
                                          Take& take) const;
    // The same over texts [from, to) only.
    template <class Take>
    static std::optional<std::uint32_t> scanRange(const Texts& t, std::uint32_t from, std::uint32_t to,
                                                  std::string_view needle, Take& take);
    // Whether the position passes the filter's own tests (not the text).
    bool passes(const MatchState& state, std::uint32_t position) const;
    // Links each product to the next of its duplicate group (after every build or patch).
    void linkGroups();
    ProductSearchEntry entry(std::uint32_t position) const;
    // The new product's category and duplicate group, added when the index has none of them yet.
    std::int32_t categoryOf(const std::optional<std::string>& categoryId);
    std::int32_t filterCategoryOf(const std::optional<std::string>& categoryId);
    void append(ProductSearchEntry&& entry, std::uint32_t group);
    void appendRange(const ProductSearchIndex& other, std::uint32_t from, std::uint32_t to);
    // Ranks the members of every group for which `affected` holds.
    template <class Affected>
    void rankGroups(Affected affected);

    Texts ids_;
    Texts haystacks_{'\n', true};
    Texts namesAndSkus_{'\n', true};
    Texts names_;
    Texts groupKeys_;
    std::vector<std::int64_t> rowids_;
    std::vector<std::int32_t> categories_;  // -1: none
    std::vector<std::string> categoryNames_;
    std::vector<std::uint8_t> active_;
    std::vector<std::uint32_t> groups_;
    // Within its group, a higher rank is the preferred duplicate.
    std::vector<std::uint32_t> ranks_;
    std::vector<std::int64_t> scores_;
    std::vector<std::int64_t> syncedMillis_;
    Texts filterTexts_{'\n'};
    Texts suggestions_;
    std::vector<std::int32_t> filterCategories_;  // -1: none
    std::vector<std::string> filterCategoryNames_;
    std::vector<std::uint8_t> tracked_;
    std::vector<std::uint8_t> variants_;
    std::vector<double> stocks_;
    std::vector<double> thresholds_;
    std::vector<std::uint8_t> tops_;
    // The next product of the same duplicate group in list order, kNoProduct for none; and whether
    // the product's group has more than one member.
    static constexpr std::uint32_t kNoProduct = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> nextInGroup_;
    std::vector<std::uint8_t> shared_;
    Parts parts_ = Parts::everything;
    // The duplicate groups by key while entries are added.
    std::unique_ptr<std::unordered_map<std::string, std::uint32_t>> addingGroups_;
};

}  // namespace nelvo
