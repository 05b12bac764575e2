#pragma once

#include "core/time/one_shot_timer.h"
#include "features/products/data/stored_product_search_index.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AppDatabase;

// Writes a store's search index into the database as the copy the next start reads, out of the
// searches' way: once the reads have paused for kQuietSpell, a row a write (its bytes cut on a
// helper thread), each write committed without waiting for the disk (a copy lost to a crash is
// made again), and a read that comes meanwhile goes between two rows, the rest waiting for the
// next pause. The copy is read only once its last row is written, and only while the products are
// as they were when its index was made: a product written before then ends the copy. One for each
// database (which keeps one copy), living on its thread, whose event loop runs the timer.
class SearchIndexCopy : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kQuietSpell{1000};

    // The database's writer, made on first use with `timers` (Qt timers when none): a test that
    // moves time itself asks first.
    static SearchIndexCopy& of(AppDatabase& database, OneShotTimerFactory timers = {});

    // After each read of the index: `index` of `storeId`, as of the product table's `generation`,
    // replaces the copy to be written when given (a copy under way starts again with it), and
    // `onStale` is told if a product write ends it; either way the pause starts again.
    void afterRead(const std::string& storeId, std::uint64_t generation,
                   std::shared_ptr<const ProductSearchIndex> index, std::function<void()> onStale);
    // Done once no copy waits to be written (written, or ended by a product write or a failure).
    QCoro::Task<void> settled();

signals:
    void copySettled();

private:
    struct Copy {
        std::string storeId;
        std::uint64_t generation = 0;
        std::shared_ptr<const ProductSearchIndex> index;
        std::function<void()> onStale;
        // The next row to write, and the piece of the stored form it is cut from once walked.
        std::uint64_t row = 0;
        std::optional<StoredIndexPiece> piece{};
    };

    SearchIndexCopy(AppDatabase& database, OneShotTimerFactory timers);

    void startWriting();
    QCoro::Task<void> writeRows();

    AppDatabase& database_;
    OneShotTimerFactory timers_;
    std::unique_ptr<OneShotTimer> quiet_;
    std::optional<Copy> pending_;
    // Moves with every new copy, so a row written for an older one is not counted for it.
    std::uint64_t copies_ = 0;
    bool writing_ = false;
    // A read came since the last pause began.
    bool readSince_ = false;
};

}  // namespace nelvo
