/*
 * Finds products in two steps within one database read: the in-memory index yields matching
 * positions in list order, then the table supplies the rows for those ids. Because the table may
 * return rows in another order, each is written to the place its id had in the index result.
 */
#include "features/shell/data/product_index_search_source.h"

#include "database/core/app_database.h"
#include "features/products/products.h"

#include <unordered_map>

namespace nelvo {

ProductIndexSearchSource::ProductIndexSearchSource(std::shared_ptr<CatalogueLocalStore> local,
                                                   std::function<std::string()> storeId)
    : local_(std::move(local)), storeId_(std::move(storeId)) {}

QCoro::Task<std::vector<SearchRecordFields>> ProductIndexSearchSource::matchTake(QString query, int limit) {
    const std::string store = storeId_ ? storeId_() : std::string();
    if (store.empty() || limit <= 0) {
        co_return std::vector<SearchRecordFields>{};
    }
    const std::string needle = query.toLower().toStdString();
    // The read holds its own share of the store, so it does not depend on this source staying
    // alive.
    auto local = local_;
    auto reading = local->database()->read([local, store, needle, limit](SqlConnection& connection) {
        const auto index = local->productSearchIndex(connection, store);
        const auto found =
            index->match(needle, {.text = ProductSearchIndex::Text::nameAndSku, .limit = std::size_t(limit)});
        std::vector<std::string> ids;
        std::unordered_map<std::string, std::size_t> placeOf;
        for (const std::uint32_t position : found) {
            // If index positions 7 and 2 are found, their ids get places 0 and 1.
            placeOf.emplace(index->id(position), ids.size());
            ids.push_back(index->id(position));
        }
        // Sized up front so rows can be filled in as they arrive: with the places above, the row
        // of position 2 goes to records[1] even when read first.
        std::vector<SearchRecordFields> records(ids.size());
        if (!ids.empty()) {
            local->database()->posProductEntries().selectEach(
                connection, db::isIn(&db::PosProductEntry::id, ids), {}, {}, [&](db::PosProductEntry&& row) {
                    records[placeOf.at(row.id)] = {
                        QString::fromStdString(row.name),
                        row.sku ? std::optional<QString>(QString::fromStdString(*row.sku)) : std::nullopt};
                });
        }
        // A row deleted between the scan and the read leaves its place empty.
        std::erase_if(records, [](const SearchRecordFields& fields) { return fields.empty(); });
        return records;
    });
    co_return co_await std::move(reading);
}

}  // namespace nelvo
