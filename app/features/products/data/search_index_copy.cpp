/*
 * Stores a copy of the newest search index in the database, row by row, once reads have paused.
 * afterRead() sets the pending copy and starts a timer, which leads to writeRows(); that coroutine
 * goes on until the copy is finished, dropped or interrupted by another read. `copies_` tells it
 * that the pending copy was replaced during an await, `readSince_` that it should give way, and
 * `writing_` keeps a second loop from starting.
 */
#include "features/products/data/search_index_copy.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/app_database.h"
#include "database/core/unsynced_transaction.h"
#include "database/tables/pos_product_entries.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("SearchIndexCopy");
    return log;
}

// What one row's transaction came to: rows remain, the copy is complete, or the product table has
// moved on from the index's generation.
enum class RowWritten { more, last, stale };

}  // namespace

// One object per database, found among its direct children and owned by it; `timers` counts only
// in the call that makes it.
SearchIndexCopy& SearchIndexCopy::of(AppDatabase& database, OneShotTimerFactory timers) {
    if (auto* made = database.findChild<SearchIndexCopy*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *made;
    }
    return *new SearchIndexCopy(database, std::move(timers));
}

SearchIndexCopy::SearchIndexCopy(AppDatabase& database, OneShotTimerFactory timers)
    : QObject(&database),
      database_(database),
      timers_(timers ? std::move(timers) : OneShotTimerFactory(makeQtOneShotTimer)) {}

void SearchIndexCopy::afterRead(const std::string& storeId, std::uint64_t generation,
                                std::shared_ptr<const ProductSearchIndex> index,
                                std::function<void()> onStale) {
    // A null index marks a read that brought no new one: it still puts off a pending copy. A new
    // index replaces the pending copy, progress included.
    if (index) {
        pending_ = Copy{.storeId = storeId,
                        .generation = generation,
                        .index = std::move(index),
                        .onStale = std::move(onStale)};
        ++copies_;
    }
    if (!pending_) {
        return;
    }
    readSince_ = true;
    if (!quiet_) {
        quiet_ = timers_();
    }
    quiet_->start(kQuietSpell, [this] { startWriting(); });
}

QCoro::Task<void> SearchIndexCopy::settled() {
    const QPointer<SearchIndexCopy> self(this);
    // Checked again after each signal, as another copy may be pending by then, or the object gone.
    while (self && self->pending_) {
        co_await qCoro(self.data(), &SearchIndexCopy::copySettled);
    }
}

void SearchIndexCopy::startWriting() {
    // Clearing the flag is enough for a loop still awaiting a row: it sees no read and carries on
    // by itself.
    readSince_ = false;
    if (!writing_) {
        writeRows();
    }
}

QCoro::Task<void> SearchIndexCopy::writeRows() {
    // The database, this object's parent, may go while a row is written: nothing of it is touched
    // after that.
    const QPointer<SearchIndexCopy> self(this);
    AppDatabase* database = &database_;
    writing_ = true;
    while (self->pending_ && !self->readSince_) {
        const std::uint64_t serial = self->copies_;
        // If rows were 100 bytes and pieces 1000, row 23 would start at byte 2300: piece 2, offset
        // 300. Rows of the same piece reuse it.
        const std::uint64_t from = self->pending_->row * kStoredIndexRowBytes;
        const std::uint64_t pieceNumber = from / kStoredIndexPieceBytes;
        RowWritten written = RowWritten::stale;
        bool failed = false;
        try {
            if (!self->pending_->piece || self->pending_->piece->number != pieceNumber) {
                std::shared_ptr<const ProductSearchIndex> index = self->pending_->index;
                // The piece is made on a pool thread; the captured pointer keeps the index alive
                // even if the pending copy is replaced meanwhile.
                QFuture<StoredIndexPiece> walking = QtConcurrent::run(
                    [index, pieceNumber] { return storedProductSearchIndexPiece(*index, pieceNumber); });
                StoredIndexPiece piece = co_await walking;
                if (!self) {
                    co_return;
                }
                if (serial == self->copies_) {
                    self->pending_->piece = std::move(piece);
                }
                // A read may have come meanwhile: it goes first.
                continue;
            }
            const Copy& copy = *self->pending_;
            const std::size_t offset = std::size_t(from - pieceNumber * kStoredIndexPieceBytes);
            // substr() throws when the offset lies past the end, so it is capped, which gives an
            // empty row instead.
            auto data = std::make_shared<const std::string>(
                copy.piece->bytes.substr(std::min(offset, copy.piece->bytes.size()), kStoredIndexRowBytes));
            const std::uint64_t formBytes = copy.piece->formBytes;
            // Rounds up, with at least one row: at 100 bytes a row, 250 bytes take 3 rows and 0
            // bytes take 1.
            const std::uint64_t rows =
                std::max<std::uint64_t>(1, (formBytes + kStoredIndexRowBytes - 1) / kStoredIndexRowBytes);
            // Taken by value, since `copy` refers into `pending_`, which afterRead() may replace
            // while the write is awaited.
            const std::uint64_t row = copy.row;
            const std::uint64_t generation = copy.generation;
            const std::string storeId = copy.storeId;
            const ProductSearchIndex::Parts parts = copy.index->parts();
            // The task is made before it is awaited: GCC 12 destroys the temporaries of a co_await
            // expression twice.
            QCoro::Task<RowWritten> writing =
                database->serializedWriteWithoutTransaction([database, row, rows, data, formBytes, generation,
                                                             storeId, parts](SqlConnection& connection) {
                    return unsyncedTransaction(connection, [&] {
                        // Compared inside the row's own transaction, and again for every row, as
                        // products may change between two of them.
                        if (database->tableGeneration(db::Table<db::PosProductEntry>::schema().sqlName()) !=
                            generation) {
                            return RowWritten::stale;
                        }
                        storeProductSearchIndexRow(connection, row, *data);
                        if (row + 1 < rows) {
                            return RowWritten::more;
                        }
                        finishStoredProductSearchIndex(connection, storeId, parts, formBytes, rows);
                        return RowWritten::last;
                    });
                });
            written = co_await std::move(writing);
        } catch (const std::exception& error) {
            // Only a copy: the next start builds the index from the products.
            logger().warning("catalogue.store_search_index_failed", nullptr, std::string(error.what()));
            failed = true;
        }
        if (!self) {
            co_return;
        }
        if (serial != self->copies_) {
            // A newer index came meanwhile: its copy starts from its first row.
            continue;
        }
        // The row number advances only after its write succeeded, so an interrupted copy resumes
        // at the first row not yet written.
        if (written == RowWritten::more) {
            ++self->pending_->row;
            continue;
        }
        // Moved out before the reset destroys it. A failure leaves `written` at its initial stale,
        // so `failed` is what keeps the callback from running then.
        const std::function<void()> onStale = std::move(self->pending_->onStale);
        self->pending_.reset();
        if (written == RowWritten::stale && !failed && onStale) {
            // The products changed since the index was read: the next read's index is kept instead.
            onStale();
        }
    }
    // With a copy still pending the loop stopped for a read, whose timer starts it again;
    // settled() goes on waiting until nothing is pending.
    self->writing_ = false;
    if (!self->pending_) {
        emit self->copySettled();
    }
}

}  // namespace nelvo
