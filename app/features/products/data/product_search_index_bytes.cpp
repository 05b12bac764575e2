/*
 * Writes an index as bytes and reads it back. save() puts down a header of format, parts and
 * product count, then the text buffers, then the columns; load() reads the same fields in the same
 * order, so a change to one side needs the same change in the other. load() first reads
 * everything, then checks lengths and slots against the count, because the index's readers
 * subscript these columns by position. Links between duplicates are not written; load() makes them
 * again as its last step.
 */
#include "core/search/index_bytes.h"
#include "features/products/data/product_search_index.h"

#include <algorithm>

namespace nelvo {
namespace {

// Moves with every change of what save() writes.
constexpr std::uint32_t kFormat = 1;

template <class T>
bool sized(const std::vector<T>& values, std::size_t count) {
    return values.size() == count;
}

// A slot of -1 means no category, so with 3 names the slots -1 to 2 pass. The size is cast to a
// signed type, as comparing -1 with an unsigned one would turn it into a huge number.
bool slotsWithin(const std::vector<std::int32_t>& slots, std::size_t names) {
    return std::all_of(slots.begin(), slots.end(),
                       [&](std::int32_t slot) { return slot >= -1 && slot < std::int64_t(names); });
}

void saveNames(IndexBytesWriter& out, const std::vector<std::string>& names) {
    out.value(std::uint64_t(names.size()));
    for (const std::string& name : names) {
        out.text(name);
    }
}

// Grows the list name by name, never reserving by the count read, so a damaged count costs no
// memory up front: the loop ends at the first text that fails to read.
bool loadNames(IndexBytesReader& in, std::vector<std::string>& names) {
    std::uint64_t count = 0;
    if (!in.value(count)) {
        return false;
    }
    names.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.text(name)) {
            return false;
        }
        names.push_back(std::move(name));
    }
    return true;
}

}  // namespace

// Whether runs follow is not written down: it comes from how the member was constructed, so the
// reading side must use the same `indexed` and `separator`.
void ProductSearchIndex::Texts::save(IndexBytesWriter& out) const {
    out.text(buffer);
    out.vector(starts);
    if (indexed) {
        runs.save(out);
    }
}

bool ProductSearchIndex::Texts::load(IndexBytesReader& in, std::optional<std::uint32_t> count) {
    // `starts` has one entry more than there are texts: "ab" and "c" with separators give 0, 3, 5
    // and a buffer of 5 bytes. The test for an empty vector must come before front() and back().
    if (!in.text(buffer) || !in.vector(starts) || starts.empty() || starts.front() != 0 ||
        starts.back() != buffer.size() || (count && starts.size() != std::size_t(*count) + 1)) {
        return false;
    }
    // Each text ends with its separator, when there is one, so no text is shorter than that.
    const std::uint32_t least = separator != 0 ? 1 : 0;
    // With a separator, starts 0, 3, 3 are refused, as the second text would lack even its
    // separator; without one, equal starts are an empty text.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (starts[i] < starts[i - 1] + least) {
            return false;
        }
    }
    return !indexed || runs.load(in, size());
}

void ProductSearchIndex::save(IndexBytesWriter& out) const {
    out.value(kFormat);
    out.value(std::uint8_t(parts_ == Parts::everything ? 1 : 0));
    out.value(std::uint32_t(size()));
    // All seven are written whatever the parts, so the layout stays the same; load() expects the
    // last two to hold no texts in an index for search only.
    for (const Texts* t :
         {&ids_, &haystacks_, &namesAndSkus_, &names_, &groupKeys_, &filterTexts_, &suggestions_}) {
        t->save(out);
    }
    out.vector(rowids_);
    out.vector(categories_);
    saveNames(out, categoryNames_);
    out.vector(active_);
    out.vector(groups_);
    out.vector(ranks_);
    out.vector(scores_);
    out.vector(syncedMillis_);
    out.vector(tops_);
    out.vector(filterCategories_);
    saveNames(out, filterCategoryNames_);
    out.vector(tracked_);
    out.vector(variants_);
    out.vector(stocks_);
    out.vector(thresholds_);
}

std::optional<ProductSearchIndex> ProductSearchIndex::load(IndexBytesReader& in) {
    std::uint32_t format = 0;
    std::uint8_t everything = 0;
    std::uint32_t count = 0;
    if (!in.value(format) || format != kFormat || !in.value(everything) || everything > 1 ||
        !in.value(count)) {
        return std::nullopt;
    }
    ProductSearchIndex index(everything != 0 ? Parts::everything : Parts::search);
    // An index for search only must have empty products page columns: with 500 products, `count`
    // is 500 and this is 0.
    const std::uint32_t filterCount = everything != 0 ? count : 0;
    // The number of groups is not in the header, so the keys are read with any count and the
    // groups are checked against it below.
    const bool textsRead = index.ids_.load(in, count) && index.haystacks_.load(in, count) &&
                           index.namesAndSkus_.load(in, count) && index.names_.load(in, count) &&
                           index.groupKeys_.load(in, std::nullopt) &&
                           index.filterTexts_.load(in, filterCount) &&
                           index.suggestions_.load(in, filterCount);
    if (!textsRead) {
        return std::nullopt;
    }
    const bool read = in.vector(index.rowids_) && in.vector(index.categories_) &&
                      loadNames(in, index.categoryNames_) && in.vector(index.active_) &&
                      in.vector(index.groups_) && in.vector(index.ranks_) && in.vector(index.scores_) &&
                      in.vector(index.syncedMillis_) && in.vector(index.tops_) &&
                      in.vector(index.filterCategories_) && loadNames(in, index.filterCategoryNames_) &&
                      in.vector(index.tracked_) && in.vector(index.variants_) && in.vector(index.stocks_) &&
                      in.vector(index.thresholds_) && in.atEnd();
    if (!read) {
        return std::nullopt;
    }
    const std::size_t groups = index.groupKeys_.size();
    const bool whole =
        sized(index.rowids_, count) && sized(index.categories_, count) && sized(index.active_, count) &&
        sized(index.groups_, count) && sized(index.ranks_, count) && sized(index.scores_, count) &&
        sized(index.syncedMillis_, count) && sized(index.tops_, count) &&
        sized(index.filterCategories_, filterCount) && sized(index.tracked_, filterCount) &&
        sized(index.variants_, filterCount) && sized(index.stocks_, filterCount) &&
        sized(index.thresholds_, filterCount) &&
        slotsWithin(index.categories_, index.categoryNames_.size()) &&
        slotsWithin(index.filterCategories_, index.filterCategoryNames_.size()) &&
        std::all_of(index.groups_.begin(), index.groups_.end(), [&](std::uint32_t g) { return g < groups; });
    if (!whole) {
        return std::nullopt;
    }
    // Runs only after every group number is known to be below the number of keys.
    index.linkGroups();
    return index;
}

}  // namespace nelvo
