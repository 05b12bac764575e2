#include "features/products/data/stored_product_search_index.h"

#include "core/search/index_bytes.h"
#include "database/core/sql_connection.h"
#include "database/search/product_search_snapshot_sql.h"

#include <QByteArray>

namespace nelvo {
namespace {

using db::kProductSearchChangesTable;
using db::kProductSearchSnapshotChunksTable;
using db::kProductSearchSnapshotTable;

// What a chunk row holds: small enough to be read and copied in passing, large enough that a store
// of a million products takes a few dozen rows.
constexpr std::size_t kChunkBytes = 4 << 20;

std::int64_t partsColumn(ProductSearchIndex::Parts parts) {
    return parts == ProductSearchIndex::Parts::everything ? 1 : 0;
}

}  // namespace

std::optional<StoredProductSearchIndex> readStoredProductSearchIndex(SqlConnection& connection,
                                                                     const std::string& storeId,
                                                                     ProductSearchIndex::Parts parts) {
    SqlStatement head = connection.prepare(std::string("SELECT parts, bytes FROM ") +
                                           kProductSearchSnapshotTable + " WHERE store_id = ?1");
    head.bind(1, storeId);
    if (!head.step() || head.columnInt64(0) < partsColumn(parts) || head.columnInt64(1) < 0) {
        return std::nullopt;
    }
    const auto bytes = std::uint64_t(head.columnInt64(1));
    SqlStatement chunks = connection.prepare(std::string("SELECT data FROM ") +
                                             kProductSearchSnapshotChunksTable + " ORDER BY chunk");
    IndexBytesReader reader(
        [&chunks]() -> std::string {
            if (!chunks.step()) {
                return {};
            }
            const QByteArray data = chunks.columnBlob(0);
            return std::string(data.constData(), std::size_t(data.size()));
        },
        bytes);
    std::optional<ProductSearchIndex> index = ProductSearchIndex::load(reader);
    if (!index || (parts == ProductSearchIndex::Parts::everything && index->parts() != parts)) {
        return std::nullopt;
    }
    StoredProductSearchIndex stored{std::move(*index), {}};
    SqlStatement changes = connection.prepare(std::string("SELECT product_rowid FROM ") +
                                              kProductSearchChangesTable + " ORDER BY product_rowid");
    while (changes.step()) {
        stored.changedRowids.push_back(changes.columnInt64(0));
    }
    return stored;
}

void storeProductSearchIndex(SqlConnection& connection, const std::string& storeId,
                             const ProductSearchIndex& index) {
    for (const char* table :
         {kProductSearchSnapshotTable, kProductSearchSnapshotChunksTable, kProductSearchChangesTable}) {
        connection.exec(std::string("DELETE FROM ") + table);
    }
    SqlStatement insert = connection.prepare(std::string("INSERT INTO ") + kProductSearchSnapshotChunksTable +
                                             " (chunk, data) VALUES (?1, ?2)");
    std::int64_t chunk = 0;
    IndexBytesWriter writer(
        [&](std::string&& data) {
            insert.reset();
            insert.bind(1, chunk++);
            insert.bindBlob(2, data.data(), data.size());
            insert.step();
        },
        kChunkBytes);
    index.save(writer);
    writer.finish();
    connection.execute(std::string("INSERT INTO ") + kProductSearchSnapshotTable +
                           " (store_id, parts, bytes, chunks) VALUES (?1, ?2, ?3, ?4)",
                       storeId, partsColumn(index.parts()), std::int64_t(writer.written()), chunk);
}

}  // namespace nelvo
