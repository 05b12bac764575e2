#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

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

    bool operator==(const ProductSearchEntry&) const = default;
};

// One store's products in list order, held compactly so that a keystroke tests every product's
// text without touching the database or decoding a row: the texts sit in one buffer, scanned for
// the needle at memory speed. A result equals testing each product's text for the needle one by
// one, in list order, and keeping the best of each duplicate key at the place of its first match.
class ProductSearchIndex {
public:
    enum class Text { haystack, nameAndSku };

    struct Filter {
        bool includeInactive = false;
        // None or empty: every category.
        std::optional<std::string> categoryId{};
        bool deduplicate = true;
        Text text = Text::haystack;
        std::size_t limit = std::numeric_limits<std::size_t>::max();
    };

    ProductSearchIndex() = default;
    // `entries` in the order results are listed.
    explicit ProductSearchIndex(std::vector<ProductSearchEntry> entries);

    // The index after a write changed the rows `changedRowids` (sorted): their products, and any
    // other product of an id in `current`, leave; `current` (what those rows hold now in this
    // store) take their places in list order. None when the index would stay as it is, as after
    // a sale that moved stock only.
    std::optional<ProductSearchIndex> withChanges(const std::vector<std::int64_t>& changedRowids,
                                                  std::vector<ProductSearchEntry> current) const;

    // Positions of the products whose text contains `needle` (already lower case; empty: every
    // product), filtered, in list order.
    std::vector<std::uint32_t> match(std::string_view needle, const Filter& filter) const;

    std::size_t size() const { return rowids_.size(); }
    std::string id(std::uint32_t position) const { return std::string(ids_.at(position)); }
    // The stored name, as written (not lower-cased).
    std::string_view name(std::uint32_t position) const { return names_.at(position); }

    // Whether `needle` occurs in `text`, tried the way the index tries every product.
    static bool contains(std::string_view text, std::string_view needle);

private:
    struct Texts {
        explicit Texts(char separatorAfterEach = 0) : separator(separatorAfterEach) {}

        // The texts one after another, each followed by `separator` when there is one.
        std::string buffer;
        // Where each text starts; one more entry marks the end.
        std::vector<std::uint32_t> starts{0};
        char separator;

        void append(std::string_view text);
        // Texts [from, to) of `other`, copied as one block.
        void appendRange(const Texts& other, std::uint32_t from, std::uint32_t to);
        std::string_view at(std::uint32_t i) const;
        void reserve(std::size_t count, std::size_t bytes);
    };

    const Texts& texts(Text which) const { return which == Text::haystack ? haystacks_ : namesAndSkus_; }
    ProductSearchEntry entry(std::uint32_t position) const;
    // The new product's category and duplicate group, added when the index has none of them yet.
    std::int32_t categoryOf(const std::optional<std::string>& categoryId);
    void append(ProductSearchEntry&& entry, std::uint32_t group);
    void appendRange(const ProductSearchIndex& other, std::uint32_t from, std::uint32_t to);
    // Ranks the members of every group for which `affected` holds.
    template <class Affected>
    void rankGroups(Affected affected);

    Texts ids_;
    Texts haystacks_{'\n'};
    Texts namesAndSkus_{'\n'};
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
};

}  // namespace nelvo
