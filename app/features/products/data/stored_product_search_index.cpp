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

// What a chunk row holds, each written by a write of its own: small enough that a read waiting for
// one waits a few milliseconds, large enough that a store of a million products takes a few hundred.
constexpr std::size_t kChunkBytes = 1 << 20;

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

bool storeProductSearchIndexChunk(SqlConnection& connection, const std::string& storeId,
                                  const ProductSearchIndex& index, std::uint64_t chunk) {
    if (chunk == 0) {
        for (const char* table :
             {kProductSearchSnapshotTable, kProductSearchSnapshotChunksTable, kProductSearchChangesTable}) {
            connection.exec(std::string("DELETE FROM ") + table);
        }
    }
    IndexBytesWriter writer(
        [&](std::string&& data) {
            SqlStatement insert =
                connection.prepare(std::string("INSERT INTO ") + kProductSearchSnapshotChunksTable +
                                   " (chunk, data) VALUES (?1, ?2)");
            insert.bind(1, std::int64_t(chunk));
            insert.bindBlob(2, data.data(), data.size());
            insert.step();
        },
        kChunkBytes, chunk);
    index.save(writer);
    writer.finish();
    const std::uint64_t chunks = (writer.written() + kChunkBytes - 1) / kChunkBytes;
    if (chunk + 1 < chunks) {
        return false;
    }
    connection.execute(std::string("INSERT INTO ") + kProductSearchSnapshotTable +
                           " (store_id, parts, bytes, chunks) VALUES (?1, ?2, ?3, ?4)",
                       storeId, partsColumn(index.parts()), std::int64_t(writer.written()),
                       std::int64_t(chunks));
    return true;
}

void dropUnfinishedProductSearchIndex(SqlConnection& connection) {
    if (!connection
             .queryValue<std::int64_t>(std::string("SELECT count(*) FROM ") + kProductSearchSnapshotTable)
             .value_or(0)) {
        connection.exec(std::string("DELETE FROM ") + kProductSearchSnapshotChunksTable);
    }
}

}  // namespace nelvo
