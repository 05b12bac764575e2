#include "features/products/data/search_index_copy.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/app_database.h"
#include "database/tables/pos_product_entries.h"
#include "features/products/data/stored_product_search_index.h"

#include <QCoroSignal>
#include <QPointer>

#include <exception>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("SearchIndexCopy");
    return log;
}

enum class ChunkWritten { more, last, stale };

}  // namespace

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
    while (self && self->pending_) {
        co_await qCoro(self.data(), &SearchIndexCopy::copySettled);
    }
}

void SearchIndexCopy::startWriting() {
    readSince_ = false;
    if (!writing_) {
        writeChunks();
    }
}

QCoro::Task<void> SearchIndexCopy::writeChunks() {
    // The database, this object's parent, may go while a chunk is written: nothing of it is
    // touched after that.
    const QPointer<SearchIndexCopy> self(this);
    AppDatabase* database = &database_;
    writing_ = true;
    while (self->pending_ && !self->readSince_) {
        const Copy copy = *self->pending_;
        const std::uint64_t serial = self->copies_;
        ChunkWritten written = ChunkWritten::stale;
        bool failed = false;
        try {
            written = co_await database->serializedWrite([database, &copy](SqlConnection& connection) {
                if (database->tableGeneration(db::Table<db::PosProductEntry>::schema().sqlName()) !=
                    copy.generation) {
                    dropUnfinishedProductSearchIndex(connection);
                    return ChunkWritten::stale;
                }
                return storeProductSearchIndexChunk(connection, copy.storeId, *copy.index, copy.chunk)
                           ? ChunkWritten::last
                           : ChunkWritten::more;
            });
        } catch (const std::exception& error) {
            // Only a copy: the next start builds the index from the products.
            logger().warning("catalogue.store_search_index_failed", nullptr, std::string(error.what()));
            failed = true;
        }
        if (!self) {
            co_return;
        }
        if (serial != self->copies_) {
            // A newer index came meanwhile: its copy starts from its first chunk.
            continue;
        }
        if (written == ChunkWritten::more) {
            ++self->pending_->chunk;
            continue;
        }
        self->pending_.reset();
        if (written == ChunkWritten::stale && !failed && copy.onStale) {
            // The products changed since the index was read: the next read's index is kept instead.
            copy.onStale();
        }
    }
    self->writing_ = false;
    if (!self->pending_) {
        emit self->copySettled();
    }
}

}  // namespace nelvo
