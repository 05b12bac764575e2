/*
 * Finds products by a piece of text in parallel columns, where one position in each column is one
 * product and each kind of text lies end to end in one buffer. An index is filled by the
 * constructor, or by `add` calls closed with `finishAdding`; both then rank and link the products
 * that share a deduplication key, which matching relies on. `withChanges` merges changed rows into
 * a new index and leaves this one as it is. A search goes from `startMatch` to `readMatches`,
 * which can go on later from where it stopped; `match` does both in one call.
 */
#include "features/products/data/product_search_index.h"

#include "core/search/substring_find.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {

bool ProductSearchIndex::contains(std::string_view text, std::string_view needle) {
    const char* end = text.data() + text.size();
    // The search gives `end` for no match, which is also where an empty text begins, so an empty
    // needle is accepted by its own test.
    return findSubstring(text.data(), end, needle) != end || needle.empty();
}

// `starts` holds one more number than there are texts: where each begins, then where the next
// will. With a separator, "ab" and "c" give the starts 0, 3, 5, and `at(0)` drops the separator to
// give bytes 0 to 2. The offsets are 32 bits wide, so the buffer has to stay below 4 GiB.
void ProductSearchIndex::Texts::append(std::string_view text) {
    buffer.append(text);
    if (separator != 0) {
        buffer.push_back(separator);
    }
    starts.push_back(std::uint32_t(buffer.size()));
    if (indexed) {
        addToRuns(size() - 1);
    }
}

// The text must already be in `buffer` and `starts`, since `at(i)` reads its end from `starts[i +
// 1]`.
void ProductSearchIndex::Texts::addToRuns(std::uint32_t i) {
    runs.add(i, at(i));
}

void ProductSearchIndex::Texts::summarize(const Texts* previous, std::uint32_t unchangedTexts) {
    if (!indexed) {
        return;
    }
    runs.summarize(previous ? &previous->runs : nullptr, unchangedTexts);
}

// Copies the texts [from, to) of `other` as one block of bytes and moves their offsets by a fixed
// shift. With starts 0, 3, 5, 9 in `other`, copying [1, 3) into a buffer of 10 bytes gives a shift
// of 7 and the new starts 12 and 16; the first copied text begins at 10, the last start already
// there. Both sides need the same separator, as the separators are copied with the bytes.
void ProductSearchIndex::Texts::appendRange(const Texts& other, std::uint32_t from, std::uint32_t to) {
    if (from >= to) {
        return;
    }
    const std::uint32_t begin = other.starts[from];
    const std::uint32_t firstNew = size();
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
    const std::vector<TextRuns::Run>& otherRuns = other.runs.runs();
    // Take from = 5, to = 20 and runs over 0-7, 8-15 and 16-23. The first is cut, so texts 5, 6
    // and 7 are added singly when the second run is reached; that one is copied whole, and the
    // loop after this one adds 16 to 19. Texts go in by rising position throughout.
    auto run = otherRuns.begin() + std::ptrdiff_t(other.runs.runAtOrBefore(from));
    std::uint32_t text = from;
    for (; run != otherRuns.end() && run->first < to; ++run) {
        const std::uint32_t runEnd = run->first + run->count;
        if (runEnd <= text) {
            continue;
        }
        if (run->first >= text && runEnd <= to) {
            for (; text < run->first; ++text) {
                addToRuns(firstNew + (text - from));
            }
            runs.addCopy(*run, firstNew + (run->first - from));
            text = runEnd;
        }
    }
    for (; text < to; ++text) {
        addToRuns(firstNew + (text - from));
    }
}

std::string_view ProductSearchIndex::Texts::at(std::uint32_t i) const {
    const std::uint32_t end = starts[i + 1] - (separator != 0 ? 1 : 0);
    return std::string_view(buffer).substr(starts[i], end - starts[i]);
}

void ProductSearchIndex::Texts::reserve(std::size_t count, std::size_t bytes) {
    starts.reserve(count + 1);
    buffer.reserve(bytes);
}

namespace {

std::string trimmedCategory(std::string_view id) {
    return QString::fromUtf8(id.data(), qsizetype(id.size())).trimmed().toStdString();
}

// The pieces are views into `text` and live no longer than it does. With | standing for the
// separator, "a||b" gives "a", an empty piece and "b", while "a|" gives just "a" and an empty text
// gives no pieces.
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

// Positions follow the order of `entries`. `withChanges` later merges by (name, id), so the
// entries have to come in that order, compared byte by byte.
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
        // The map's size before the insertion is the next free group number. Appending the key to
        // `groupKeys_` at the same moment keeps a group's number equal to its key's place there,
        // which `entry` uses to get the key back.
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

// Numbers groups as the constructor does, with a map that lives from the first `add` to
// `finishAdding`. A new map counts from 0 again while `groupKeys_` keeps its keys, so all
// additions belong before `finishAdding`, to an index that began empty.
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

// Ranks and links need every member of a group, so they wait until the last entry is in. Until
// then `append` has left each product with rank 0 and marked as its group's top.
void ProductSearchIndex::finishAdding() {
    addingGroups_.reset();
    rankGroups([](std::uint32_t) { return true; });
    linkGroups();
    haystacks_.summarize();
    namesAndSkus_.summarize();
}

// Puts one product together again from the columns. In an index without `Parts::everything` the
// filter, suggestion, stock and variant members keep their defaults, and `withChanges` counts on
// that when it compares entries.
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

// The slots are filled just for `Parts::everything`, so this is for such an index. A slot of -1
// means no category and gives an empty view; another view points into `filterCategoryNames_`.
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

// An absent id and one that is blank after trimming both give -1. " 12 " and "12" share a slot
// here, whereas `categoryOf` compares ids untrimmed, gives those two separate slots and gives an
// empty id a slot of its own.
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

// `group` must already have its key in `groupKeys_`. The rank and top mark written here are
// placeholders until `rankGroups` runs over the product's group.
void ProductSearchIndex::append(ProductSearchEntry&& e, std::uint32_t group) {
    ids_.append(e.id);
    names_.append(e.name);
    haystacks_.append(e.haystack);
    namesAndSkus_.append(e.nameAndSku);
    rowids_.push_back(e.rowid);
    categories_.push_back(categoryOf(e.categoryId));
    active_.push_back(e.isActive ? 1 : 0);
    groups_.push_back(group);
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

// Category and group numbers are copied unchanged, so this index must begin with the same name and
// key lists as `other`, in the same order, and have the same parts. Ranks and top marks come along
// too, which lets `withChanges` rank again just the groups it touched. The links between group
// members hold positions, so they are not copied; `linkGroups` makes them anew.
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

// Ranks the members of the groups that `affected` accepts, worst first, so the last one is the
// top. Scores 5, 9 and 5 with sync times 20, 0 and 10 give the ranks 1, 2 and 0, and the second
// product is the top. A product alone in its group gets rank 0 and is the top.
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
            return QString::fromUtf8(ids_.at(a)) < QString::fromUtf8(ids_.at(b));
        });
        for (std::uint32_t rank = 0; rank < positions.size(); ++rank) {
            ranks_[positions[rank]] = rank;
            tops_[positions[rank]] = rank + 1 == positions.size() ? 1 : 0;
        }
    }
}

// `changedRowids` must be sorted ascending for the binary search, and `current` holds the entries
// that are to stand for those rows now. A changed row without an entry in `current` drops out. The
// result is empty when the index would come out the same, so the caller can keep this one.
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
    // Matching by id as well as by rowid takes out the old entry of a product that now has another
    // rowid, which would otherwise appear twice. The set holds views into `current`, so it is used
    // before the sort below moves those strings.
    std::unordered_set<std::string_view> currentIds;
    for (const ProductSearchEntry& e : current) {
        currentIds.insert(e.id);
    }
    const std::uint32_t count = std::uint32_t(size());
    std::vector<std::uint32_t> leaving;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (std::binary_search(changedRowids.begin(), changedRowids.end(), rowids_[i]) ||
            currentIds.contains(ids_.at(i))) {
            leaving.push_back(i);
        }
    }
    // Equal counts, and an equal entry under the rowid of each product that would leave, mean
    // nothing changed. This also holds when both lists are empty.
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
    next.categoryNames_ = categoryNames_;
    next.filterCategoryNames_ = filterCategoryNames_;

    // All known keys are kept, even those of groups that lose their last member, so the group
    // numbers copied by `appendRange` keep their meaning.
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
    // The map's keys are views into `current`, so it is filled after the sort. The largest 32-bit
    // number marks a key not yet known.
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
    // Each newcomer can bring at most one new group, so this size covers every number given out
    // below.
    std::vector<std::uint8_t> affected(knownGroups + current.size(), 0);
    // A group that loses a member is ranked again too, since the one that left may have been its
    // top.
    for (const std::uint32_t i : leaving) {
        affected[groups_[i]] = 1;
    }
    std::vector<std::uint32_t> newcomerGroups;
    for (const ProductSearchEntry& e : current) {
        // `group` is a reference into the map, so a new key is numbered once: with 10 known
        // groups, two newcomers sharing a new key both get group 10.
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
    // Adds the newcomers that sort before the old product at `position`, first copying the old
    // products still waiting from `from` on. With position equal to `count` there is no old
    // product to compare with, and all remaining newcomers go in.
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
    // Kept products are copied in blocks, each cut where a product leaves or a newcomer goes in.
    // With five products, 2 leaving and one newcomer sorting just before 4, the steps are: copy
    // [0, 2), skip 2, copy [3, 4), add the newcomer, and after the loop copy [4, 5).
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
    // The tail has just been copied, so `from` moves to the end; otherwise the first newcomer
    // placed there would copy it again.
    from = count;
    placeNewcomersBefore(count);
    next.rankGroups([&](std::uint32_t group) { return affected[group] != 0; });
    next.linkGroups();
    next.haystacks_.summarize(&haystacks_, firstChange);
    next.namesAndSkus_.summarize(&namesAndSkus_, firstChange);
    return next;
}

// Offers `take` the products from `from` on whose text holds the needle, by rising position. Gives
// the position to go on from when `take` returns false, and nothing when the texts ran out. An
// empty needle matches every product and needs no search.
template <class Take>
std::optional<std::uint32_t> ProductSearchIndex::scanFrom(const Texts& t, std::string_view needle,
                                                          std::uint32_t from, Take& take) const {
    const std::uint32_t count = t.size();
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
    std::optional<std::uint32_t> stopped;
    t.runs.visitCandidates(TextRuns::needleBits(needle), t.runs.runAtOrBefore(from),
                           [&](const TextRuns::Run& one) {
                               const std::uint32_t end = one.first + one.count;
                               // The first run visited may end before `from`, and returning true
                               // goes on to the next. In the run that holds `from`, the scan
                               // begins at `from` itself, so products already offered do not come
                               // again.
                               if (end <= from) {
                                   return true;
                               }
                               stopped = scanRange(t, std::max(from, one.first), end, needle, take);
                               return !stopped;
                           });
    return stopped;
}

// Searches the joined texts in one sweep and works out afterwards which product a hit belongs to.
// For "ab" and "cab" the starts are 0, 3, 7: the needle "b" is found at 1, inside product 0, and
// the search goes on from 3 and finds 5, inside product 1. The needle must not be empty, and the
// texts must have a separator.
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
        const char* found = findSubstring(at, end, needle);
        if (found == end) {
            break;
        }
        const std::uint32_t offset = std::uint32_t(found - base);
        // This stops at the latest at the last product of the range, because a hit lies before
        // `end`, which is `starts[to]`.
        while (t.starts[product + 1] <= offset) {
            ++product;
        }
        // The text's own end, without its line feed: a match that runs into the next product's
        // text is not one.
        const std::uint32_t textEnd = t.starts[product + 1] - 1;
        if (offset + needle.size() <= textEnd) {
            if (!take(product)) {
                return product + 1;
            }
            // One hit is enough for a product, so the search jumps to the next text and `take`
            // sees each product once at most.
            at = base + t.starts[product + 1];
            ++product;
        } else {
            // The same text may still hold a true match further on, so the search moves by one
            // byte and keeps the product.
            at = found + 1;
        }
    }
    return std::nullopt;
}

// Walks backwards, so `later` holds the nearest following member of each group. Groups 0, 1, 0, 0
// give the next positions 2, none, 3, none and the shared marks 1, 0, 1, 1. The links point
// forwards only, which suits `readMatches`, as it meets a group at its first match.
void ProductSearchIndex::linkGroups() {
    const std::size_t count = groups_.size();
    std::vector<std::uint32_t> later(groupKeys_.size(), kNoProduct);
    nextInGroup_.assign(count, kNoProduct);
    shared_.assign(count, 0);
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
    // A group has one top product, so with `representativesOnly` there is nothing left to
    // deduplicate.
    if (filter.representativesOnly) {
        state.filter.deduplicate = false;
    }
    // The wanted category is trimmed just for `Text::filter`, whose slots were made from trimmed
    // ids; the other slots need the exact id.
    const bool trimmedCategories = filter.text == Text::filter;
    const std::string wanted =
        filter.categoryId ? (trimmedCategories ? trimmedCategory(*filter.categoryId) : *filter.categoryId)
                          : std::string();
    if (!wanted.empty()) {
        const std::vector<std::string>& names = trimmedCategories ? filterCategoryNames_ : categoryNames_;
        const auto found = std::find(names.begin(), names.end(), wanted);
        if (found == names.end()) {
            // No product has this category, so the match is finished before any text is read.
            state.complete = true;
        }
        state.category = std::int32_t(found - names.begin());
    }
    return state;
}

bool ProductSearchIndex::passes(const MatchState& state, std::uint32_t position) const {
    const Filter& filter = state.filter;
    // The top is chosen over the whole group whatever the filter asks. If it is inactive and
    // inactive products are left out, the group gives nothing here, whereas deduplication picks
    // the best among the members that match.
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

// `count` is the total wanted in `state.found`, not a number to add: asking for 20 and then 40
// reads on from `state.next` for the next 20. The state holds positions and category slots of this
// index, so it has to be read with the index that started it.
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
        if (!state.filter.deduplicate || shared_[position] == 0) {
            // `placedGroups` stays in the state, so a group placed in an earlier call is not
            // placed again. Say a group's matching members are at 3, 8 and 12 with ranks 1, 0 and
            // 2: at 3 the loop passes over 8 and picks 12, which takes the place of 3, and the
            // scan later skips 8 and 12.
            state.found.push_back(position);
        } else if (state.placedGroups.insert(groups_[position]).second) {
            // The group's first match gives its place; the best of its members that match, all of
            // which lie further on, stands there.
            std::uint32_t best = position;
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
    // A stop at the very last product also counts as complete, so a later call does not scan
    // again.
    state.complete = !stopped || state.next >= t.size();
}

// With a limit of 0 the result is empty and no text is scanned.
std::vector<std::uint32_t> ProductSearchIndex::match(std::string_view needle, const Filter& filter) const {
    MatchState state = startMatch(std::string(needle), filter);
    readMatches(state, filter.limit);
    return std::move(state.found);
}

}  // namespace nelvo
