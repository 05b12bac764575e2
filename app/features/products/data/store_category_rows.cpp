/*
 * Swaps one store's category rows for a new list, in three steps within the caller's write: the
 * store's own and the shared rows go, rows elsewhere that hold an incoming id go, and the new rows
 * are inserted together. The deletes have to come before the insertion, which would otherwise meet
 * ids already in the table.
 */
#include "features/products/data/store_category_rows.h"

#include "features/products/data/catalogue_local_store.h"

#include <algorithm>
#include <cstddef>

namespace nelvo {
namespace {

// Bounds how many ids one delete names: 1,200 categories take three deletes, of 500, 500 and 200
// ids.
constexpr std::size_t kIdsPerStatement = 500;

}  // namespace

void replaceStoreCategoryRows(const CatalogueLocalStore& local, SqlConnection& connection,
                              const std::vector<PosCategory>& categories, const std::string& storeId) {
    const auto& table = local.database()->posCategoryEntries();
    table.deleteWhere(connection, db::eq(&db::PosCategoryEntry::storeId, storeId) ||
                                      db::isNull(&db::PosCategoryEntry::storeId));
    // Once the store's own rows went, the table of a till serving one store is empty, and then no
    // id needs looking up.
    if (table.count(connection) > 0) {
        for (std::size_t from = 0; from < categories.size(); from += kIdsPerStatement) {
            std::vector<std::string> slice;
            for (std::size_t i = from; i < std::min(categories.size(), from + kIdsPerStatement); ++i) {
                slice.push_back(categories[i].id);
            }
            table.deleteWhere(connection, db::isIn(&db::PosCategoryEntry::id, slice));
        }
    }
    std::vector<db::PosCategoryEntriesCompanion> rows;
    rows.reserve(categories.size());
    for (const PosCategory& category : categories) {
        rows.push_back(local._categoryToCompanion(category));
    }
    table.insertAll(connection, rows);
}

}  // namespace nelvo
