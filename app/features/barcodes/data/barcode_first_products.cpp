#include "features/barcodes/data/barcode_first_products.h"

#include "database/core/sql_connection.h"
#include "database/core/sql_statement.h"
#include "features/barcodes/domain/barcode_manager_item.h"
#include "features/pos_core/data/repositories/catalogue_refresh_order.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace nelvo {

namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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
    // Every name and id of the store from the name index, in list order; no row is read.
    std::vector<std::string> names;
    std::vector<std::string> ids;
    std::vector<SortName> sortNames;
    SqlStatement listing =
        connection.prepare("SELECT name, id FROM pos_product_entries WHERE store_id = ?1 ORDER BY name, id");
    listing.bindAll(storeId);
    while (listing.step()) {
        names.push_back(listing.columnText(0));
        ids.push_back(listing.columnText(1));
        SortName sortName{.lowered = barcodeSearchLower(names.back()),
                          .position = std::uint32_t(sortNames.size())};
        sortName.ascii = isAscii(sortName.lowered);
        sortNames.push_back(std::move(sortName));
    }
    // Taken smallest first from a heap: only the few names before the cut are ever ordered.
    const auto after = [](const SortName& a, const SortName& b) {
        const int byName = compareSortNames(a, b);
        return byName != 0 ? byName > 0 : a.position > b.position;
    };
    std::make_heap(sortNames.begin(), sortNames.end(), after);
    SqlStatement group = connection.prepare(
        "SELECT id, name, deduplication_score, last_synced_at FROM pos_product_entries "
        "WHERE store_id = ?1 AND deduplication_key = "
        "(SELECT deduplication_key FROM pos_product_entries WHERE id = ?2)");
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> chosen;
    std::optional<SortName> cut;
    while (!sortNames.empty()) {
        std::pop_heap(sortNames.begin(), sortNames.end(), after);
        SortName next = std::move(sortNames.back());
        sortNames.pop_back();
        if (cut && compareSortNames(next, *cut) != 0) {
            break;
        }
        const std::string& id = ids[next.position];
        const std::optional<Standing> standing = standingOf(group, storeId, id, names[next.position]);
        if (!standing) {
            return std::nullopt;
        }
        if (!standing->kept) {
            continue;
        }
        chosen.emplace_back(standing->place, id);
        if (!cut && chosen.size() >= count) {
            cut = std::move(next);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::string> out;
    out.reserve(chosen.size());
    for (auto& [place, id] : chosen) {
        out.push_back(std::move(id));
    }
    return out;
}

}  // namespace nelvo
