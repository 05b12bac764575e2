/*
 * Remembers where matching records lie in the catalogue's lists, so that repeated requests need
 * not walk a whole list. Each index lives in the service's derived data beside a Made stamp, which
 * is compared with the list on every lookup; a difference rebuilds the index. Page positions are
 * worked out one filter at a time, when first asked for, while stock rows are indexed all at once.
 * Stock lookups also check the rows they find, which catches rows edited in place.
 */
#include "fake_list_index.h"

#include "fake_catalog.h"
#include "fake_shop.h"

#include <cstdint>
#include <map>
#include <unordered_map>

namespace nelvo::test {
namespace {

// What an index was made over.
struct Made {
    std::uint64_t generation = 0;
    std::size_t size = 0;
    // Tells apart two lists of equal size when the records have moved in memory.
    const Json* first = nullptr;
    // False only in a fresh or forgotten index, so that one never equals a stamp from of(), not
    // even for an empty list at generation 0.
    bool made = false;

    static Made of(FakeService& service, const Json& list) {
        return {service.generation(), list.is_array() ? list.size() : 0,
                list.is_array() && !list.empty() ? &list[0] : nullptr, true};
    }
    bool operator==(const Made&) const = default;
};

struct RecordPositions {
    Made made;
    // A std::map keeps its values in place as others are added, so a returned reference lasts
    // until the map is cleared.
    std::map<std::string, std::vector<std::size_t>> byFilter;
};

struct StockPositions {
    Made made;
    std::unordered_map<std::string, std::vector<std::size_t>> byProductAndBranch;
};

// The separator keeps pairs apart that would otherwise join to the same text, such as "ab" with
// "c" and "a" with "bc".
std::string stockKey(const std::string& productId, const std::string& branchId) {
    return productId + '\x1f' + branchId;
}

bool ofStore(const Json& record, const std::string& storeId) {
    const auto found = record.find("store_id");
    return found != record.end() && found->is_string() && found->get_ref<const std::string&>() == storeId;
}

void makeStockPositions(StockPositions& index, FakeService& service, const Json& rows) {
    index.byProductAndBranch.clear();
    index.made = Made::of(service, rows);
    if (!rows.is_array()) {
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        index
            .byProductAndBranch[stockKey(fakeText(rows[i], "store_product_id"),
                                         fakeText(rows[i], "branch_id"))]
            .push_back(i);
    }
}

}  // namespace

bool fakeRecordOfPage(const Json& record, const std::string& storeId, bool inactive,
                      const std::string& branchId) {
    if (!record.is_object() || !ofStore(record, storeId)) {
        return false;
    }
    // A record without the flag counts as active.
    if (!inactive && !record.value("is_active", true)) {
        return false;
    }
    // Compared as JSON, so a missing or non-text branch simply does not match.
    return branchId.empty() || record.value("branch_id", Json()) == Json(branchId);
}

const std::vector<std::size_t>& fakeStoreRecordPositions(FakeService& service, const std::string& list,
                                                         const std::string& storeId, bool inactive,
                                                         const std::string& branchId) {
    const Json& records = fakeCatalog(service)[list];
    auto& index = service.derived<RecordPositions>("catalog_page_positions:" + list);
    if (!(index.made == Made::of(service, records))) {
        // The stamp covers the whole list, so positions for all filters go together.
        index.byFilter.clear();
        index.made = Made::of(service, records);
    }
    const std::string key = storeId + '\x1f' + (inactive ? "1" : "0") + '\x1f' + branchId;
    if (const auto found = index.byFilter.find(key); found != index.byFilter.end()) {
        return found->second;
    }
    // The entry is made even if nothing matches, so an empty answer is remembered too.
    std::vector<std::size_t>& positions = index.byFilter[key];
    if (records.is_array()) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (fakeRecordOfPage(records[i], storeId, inactive, branchId)) {
                positions.push_back(i);
            }
        }
    }
    return positions;
}

void fakeForgetStoreRecordPositions(FakeService& service, const std::string& list) {
    auto& index = service.derived<RecordPositions>("catalog_page_positions:" + list);
    index.byFilter.clear();
    // Clears the stamp as well, so the next lookup takes a new one.
    index.made = {};
}

std::vector<const Json*> fakeStockRowsOf(FakeService& service, const std::string& productId,
                                         const std::string& branchId) {
    const Json& rows = fakeCatalog(service)["inventory_stocks"];
    auto& index = service.derived<StockPositions>("catalog_stock_rows");
    if (!(index.made == Made::of(service, rows))) {
        makeStockPositions(index, service, rows);
    }
    const auto collect = [&](std::vector<const Json*>& out) {
        // Drops rows gathered by an earlier attempt that stopped halfway.
        out.clear();
        const auto found = index.byProductAndBranch.find(stockKey(productId, branchId));
        if (found == index.byProductAndBranch.end()) {
            return true;
        }
        for (const std::size_t i : found->second) {
            if (i >= rows.size() || fakeText(rows[i], "store_product_id") != productId ||
                fakeText(rows[i], "branch_id") != branchId) {
                return false;
            }
            out.push_back(&rows[i]);
        }
        return true;
    };
    std::vector<const Json*> found;
    if (!collect(found)) {
        // A row changed in place since the index was made.
        makeStockPositions(index, service, rows);
        // Cannot fail this time, as the positions were just made from these same rows.
        collect(found);
    }
    return found;
}

}  // namespace nelvo::test
