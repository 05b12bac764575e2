#include "features/barcodes/data/barcode_first_products.h"

#include "core/text/lower_cased_text.h"
#include "database/core/sql_connection.h"
#include "database/core/sql_statement.h"
#include "features/products/products.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

namespace nelvo {

namespace {

// A product's name as the manager sorts it, and its place in the list's (name, id) order.
struct SortName {
    std::string lowered;
    bool ascii = true;
    std::uint32_t position = 0;
};

// Compares as the manager's rows do (UTF-16 code units); UTF-8 bytes order the same below U+0080.
int compareSortNames(const SortName& a, const SortName& b) {
    if (a.ascii && b.ascii) {
        return a.lowered.compare(b.lowered);
    }
    return QString::compare(QString::fromStdString(a.lowered), QString::fromStdString(b.lowered),
                            Qt::CaseSensitive);
}

struct Member {
    std::string id;
    std::string name;
    ProductDuplicateRank rank;
};

// Whether the product stands for its catalogue identity in the product list, and where that list
// places it (the (name, id) of the identity's first product). None when a member has no score.
struct Standing {
    bool kept = false;
    std::pair<std::string, std::string> place;
};

std::optional<Standing> standingOf(SqlStatement& group, const std::string& storeId, const std::string& id,
                                   const std::string& name) {
    group.reset();
    group.bindAll(storeId, id);
    std::vector<Member> members;
    while (group.step()) {
        if (group.isNull(2)) {
            return std::nullopt;
        }
        std::string memberId = group.columnText(0);
        Member m{
            .id = memberId,
            .name = group.columnText(1),
            .rank = ProductDuplicateRank{.score = int(group.columnInt64(2)),
                                         .syncedMillis = group.isNull(3) ? 0 : group.columnInt64(3) * 1000,
                                         .id = std::move(memberId)}};
        members.push_back(std::move(m));
    }
    Standing standing{.kept = true, .place = {name, id}};
    if (members.size() <= 1) {
        return standing;
    }
    const Member* best = &members.front();
    for (const Member& m : members) {
        if (ProductDuplicateRank::prefer(best->rank, m.rank)) {
            best = &m;
        }
        standing.place = std::min(standing.place, std::pair(m.name, m.id));
    }
    standing.kept = best->id == id;
    return standing;
}

}  // namespace

namespace {

struct Candidate {
    SortName sortName;
    std::string name;
    std::string id;
};

bool candidateBefore(const SortName& a, const SortName& b) {
    const int byName = compareSortNames(a, b);
    return byName != 0 ? byName < 0 : a.position < b.position;
}

// The first `keep` candidates from the stored sort keys, whose byte order is the sort names' order: the index
// holds the candidates in key order, and only they are read. The query orders by the key alone, which
// its index gives as it stands (asked for the list order too, the planner may sort every row
// instead); ties are put in list order here. A tie cut off at `keep` leaves the choice unsettled, and
// the caller then reads every name.
std::vector<Candidate> keyedCandidates(SqlConnection& connection, const std::string& storeId,
                                       std::size_t keep, bool& whole) {
    SqlStatement listing = connection.prepare(
        "SELECT name, id, name_sort_key FROM pos_product_entries WHERE store_id = ?1 "
        "ORDER BY name_sort_key LIMIT ?2");
    const std::int64_t limit =
        keep >= std::size_t(std::numeric_limits<std::int64_t>::max()) ? -1 : std::int64_t(keep);
    listing.bindAll(storeId, limit);
    std::vector<Candidate> out;
    while (listing.step()) {
        // Keys order byte by byte as the sort names do, so they compare as ASCII ones.
        out.push_back(Candidate{.sortName = SortName{.lowered = listing.columnText(2), .ascii = true},
                                .name = listing.columnText(0),
                                .id = listing.columnText(1)});
    }
    whole = out.size() < keep;
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.sortName.lowered, a.name, a.id) < std::tie(b.sortName.lowered, b.name, b.id);
    });
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].sortName.position = std::uint32_t(i);
    }
    return out;
}

// Of the store's products in list order, the `keep` whose sort names come first (all of them when
// there are no more), smallest first. Only a name that beats the largest kept one is copied.
std::vector<Candidate> firstCandidates(SqlConnection& connection, const std::string& storeId,
                                       std::size_t keep, bool keyed, bool& whole) {
    if (keyed) {
        return keyedCandidates(connection, storeId, keep, whole);
    }
    std::vector<Candidate> heap;
    SqlStatement listing =
        connection.prepare("SELECT name, id FROM pos_product_entries WHERE store_id = ?1 ORDER BY name, id");
    listing.bindAll(storeId);
    const auto later = [](const Candidate& a, const Candidate& b) {
        return candidateBefore(a.sortName, b.sortName);
    };
    SortName next;
    std::uint32_t position = 0;
    while (listing.step()) {
        std::string name = listing.columnText(0);
        next.lowered = lowerCasedText(name);
        next.ascii = isAsciiText(next.lowered);
        next.position = position++;
        if (heap.size() == keep) {
            if (!candidateBefore(next, heap.front().sortName)) {
                continue;
            }
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.pop_back();
        }
        heap.push_back(Candidate{.sortName = next, .name = std::move(name), .id = listing.columnText(1)});
        std::push_heap(heap.begin(), heap.end(), later);
    }
    whole = position <= keep;
    std::sort_heap(heap.begin(), heap.end(), later);
    return heap;
}

}  // namespace

std::optional<std::vector<std::string>> readBarcodeFirstProductIds(SqlConnection& connection,
                                                                   const std::string& storeId,
                                                                   std::size_t count) {
    if (count == 0) {
        return std::vector<std::string>{};
    }
    SqlStatement underived = connection.prepare(
        "SELECT 1 FROM pos_product_entries WHERE store_id = ?1 AND deduplication_key IS NULL LIMIT 1");
    underived.bindAll(storeId);
    if (underived.step()) {
        return std::nullopt;
    }
    // Rows written before the sort key existed, and not yet given it, are sorted here.
    SqlStatement unkeyed = connection.prepare(
        "SELECT 1 FROM pos_product_entries WHERE store_id = ?1 AND name_sort_key IS NULL LIMIT 1");
    unkeyed.bindAll(storeId);
    const bool keyed = !unkeyed.step();
    SqlStatement group = connection.prepare(
        "SELECT id, name, deduplication_score, last_synced_at FROM pos_product_entries "
        "WHERE store_id = ?1 AND deduplication_key = "
        "(SELECT deduplication_key FROM pos_product_entries WHERE id = ?2)");
    // A few more names than products are kept, for duplicates that give way to another product;
    // when those are not enough, every name is kept.
    for (std::size_t keep = count * 2 + 16;; keep = std::numeric_limits<std::size_t>::max()) {
        bool whole = false;
        const std::vector<Candidate> candidates = firstCandidates(connection, storeId, keep, keyed, whole);
        std::vector<std::pair<std::pair<std::string, std::string>, std::string>> chosen;
        std::optional<SortName> cut;
        bool settled = false;
        for (const Candidate& candidate : candidates) {
            if (cut && compareSortNames(candidate.sortName, *cut) != 0) {
                settled = true;
                break;
            }
            const std::optional<Standing> standing = standingOf(group, storeId, candidate.id, candidate.name);
            if (!standing) {
                return std::nullopt;
            }
            if (!standing->kept) {
                continue;
            }
            chosen.emplace_back(standing->place, candidate.id);
            if (!cut && chosen.size() >= count) {
                cut = candidate.sortName;
            }
        }
        // Past the kept names there may be more of the cut's name, or the products still wanted.
        if (!settled && !whole) {
            continue;
        }
        std::sort(chosen.begin(), chosen.end());
        std::vector<std::string> out;
        out.reserve(chosen.size());
        for (auto& [place, id] : chosen) {
            out.push_back(std::move(id));
        }
        return out;
    }
}

}  // namespace nelvo
