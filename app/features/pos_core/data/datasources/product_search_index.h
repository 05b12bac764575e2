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

    // Positions of the products whose text contains `needle` (already lower case; empty: every
    // product), filtered, in list order.
    std::vector<std::uint32_t> match(std::string_view needle, const Filter& filter) const;

    std::size_t size() const { return ids_.size(); }
    const std::string& id(std::uint32_t position) const { return ids_[position]; }

    // Whether `needle` occurs in `text`, tried the way the index tries every product.
    static bool contains(std::string_view text, std::string_view needle);

private:
    struct Texts {
        // The products' texts one after another, each followed by a line feed.
        std::string buffer;
        // Where each product's text starts; one more entry marks the end.
        std::vector<std::uint32_t> starts;
    };

    const Texts& texts(Text which) const { return which == Text::haystack ? haystacks_ : namesAndSkus_; }

    std::vector<std::string> ids_;
    Texts haystacks_;
    Texts namesAndSkus_;
    std::vector<std::int32_t> categories_;  // -1: none
    std::vector<std::string> categoryNames_;
    std::vector<std::uint8_t> active_;
    std::vector<std::uint32_t> groups_;
    // Within its group, a higher rank is the preferred duplicate.
    std::vector<std::uint32_t> ranks_;
    std::uint32_t groupCount_ = 0;
};

}  // namespace nelvo
