/*
 * Keeps a search index in the database as one head row and numbered chunk rows, and loads it back
 * from them. A copy is built by cutting the index's saved form into pieces, storing these as rows
 * from 0 up, and writing the head row last. Reading starts at the head row and goes no further
 * without it, so the order of the writes decides when a copy counts. Rowids in the change table
 * are handed back with the loaded index.
 */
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

// Ordered so that stored and wanted values can be compared: a copy marked 1 also serves a request
// for 0, but a copy marked 0 does not serve a request for 1.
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
    // A negative length is refused here because the cast below would turn it into a huge unsigned
    // one.
    if (!head.step() || head.columnInt64(0) < partsColumn(parts) || head.columnInt64(1) < 0) {
        return std::nullopt;
    }
    const auto bytes = std::uint64_t(head.columnInt64(1));
    SqlStatement chunks = connection.prepare(std::string("SELECT data FROM ") +
                                             kProductSearchSnapshotChunksTable + " ORDER BY chunk");
    // Takes one chunk row per call, in chunk order, and gives an empty string when the rows run
    // out. The callback holds `chunks` by reference, so the statement has to outlive the reader.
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
    // The head row's word is not enough: when everything is wanted, the loaded index must say it
    // holds everything too.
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

// Saves the whole index on each call and keeps only the bytes of piece `number`, while the length
// covers the entire form. A piece is 16 rows of 256 KiB, 4 MiB, so piece 2 begins with row 32.
StoredIndexPiece storedProductSearchIndexPiece(const ProductSearchIndex& index, std::uint64_t number) {
    StoredIndexPiece piece{.number = number};
    IndexBytesWriter writer([&piece](std::string&& data) { piece.bytes = std::move(data); },
                            kStoredIndexPieceBytes, number);
    index.save(writer);
    writer.finish();
    piece.formBytes = writer.written();
    return piece;
}

void storeProductSearchIndexRow(SqlConnection& connection, std::uint64_t row, std::string_view data) {
    // Only row 0 clears the head row and the change log, so a copy has to begin there. Begun
    // later, it would leave the old head row describing a mix of old and new chunks.
    if (row == 0) {
        for (const char* table : {kProductSearchSnapshotTable, kProductSearchChangesTable}) {
            connection.exec(std::string("DELETE FROM ") + table);
        }
    }
    SqlStatement insert =
        connection.prepare(std::string("INSERT OR REPLACE INTO ") + kProductSearchSnapshotChunksTable +
                           " (chunk, data) VALUES (?1, ?2)");
    insert.bind(1, std::int64_t(row));
    insert.bindBlob(2, data.data(), data.size());
    insert.step();
}

void finishStoredProductSearchIndex(SqlConnection& connection, const std::string& storeId,
                                    ProductSearchIndex::Parts parts, std::uint64_t formBytes,
                                    std::uint64_t rows) {
    // Rows count from 0, so `rows` is the first number not in use: after a copy of 40 rows, one of
    // 30 drops chunks 30 to 39. The head row is a plain insert that relies on row 0 having emptied
    // its table.
    connection.execute(std::string("DELETE FROM ") + kProductSearchSnapshotChunksTable + " WHERE chunk >= ?1",
                       std::int64_t(rows));
    connection.execute(std::string("INSERT INTO ") + kProductSearchSnapshotTable +
                           " (store_id, parts, bytes, chunks) VALUES (?1, ?2, ?3, ?4)",
                       storeId, partsColumn(parts), std::int64_t(formBytes), std::int64_t(rows));
}

}  // namespace nelvo
