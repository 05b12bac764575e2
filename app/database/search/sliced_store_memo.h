#pragma once

#include "database/core/app_database.h"

#include <QCoroTask>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo::db {

// One store's rows of a table held in memory for a search, read from an index a slice at a time
// and then kept at the table's generation by patching the rows each later write changed. Each step
// of a fresh read is its own read action of the database thread, so the reads queued meanwhile (the
// next keystroke's) run between slices instead of after the whole index. Reads and writes take
// turns on the database thread, so no write lands during a step; the rows the writes between slices
// changed are patched after the last slice.
//
// Used inside read actions, which all run on the one database thread; hold mutex() while calling
// it, which keeps it so if they ever do not.
class SlicedStoreMemo {
public:
    SlicedStoreMemo(const char* table, std::size_t sliceRows);
    virtual ~SlicedStoreMemo() = default;
    SlicedStoreMemo(const SlicedStoreMemo&) = delete;
    SlicedStoreMemo& operator=(const SlicedStoreMemo&) = delete;

    std::mutex& mutex() { return mutex_; }

    // One step towards the memo at the table's present generation for `storeId`; true once it is
    // there.
    bool advance(const AppDatabase& database, SqlConnection& c, const std::string& storeId);
    // Whether the memo holds `storeId`'s rows at the table's present generation, patching it when
    // only a few rows changed. Never reads a slice: when a fresh read is due it answers false and
    // leaves that read to advance().
    bool current(const AppDatabase& database, SqlConnection& c, const std::string& storeId);

protected:
    // Forgets what was read: the next readSlice starts at the top of the index.
    virtual void startReading(SqlConnection& c, const std::string& storeId) = 0;
    // Reads up to `rows` entries after the last ones read; true when the index had no more, after
    // which the memo is whole.
    virtual bool readSlice(SqlConnection& c, const std::string& storeId, std::size_t rows) = 0;
    // Brings the rows among `rowids` (sorted) to what the table holds now.
    virtual void patch(SqlConnection& c, const std::string& storeId,
                       const std::vector<std::int64_t>& rowids) = 0;
    // Whether so much of the memo was patched away that a fresh read costs less than a patch.
    virtual bool mostlyStale() const = 0;

private:
    void restart(const AppDatabase& database, SqlConnection& c, const std::string& storeId);
    // Patches the rows the writes since the memo's generation changed; false when a fresh read
    // is due instead.
    bool catchUp(const AppDatabase& database, SqlConnection& c);

    const char* table_;
    const std::size_t sliceRows_;
    std::mutex mutex_;
    bool whole_ = false;
    bool reading_ = false;
    std::string storeId_;
    std::uint64_t generation_ = 0;
};

// Steps `memo` towards whole, each step its own read action, then gives what `answer(memo,
// connection)` gives in the read action of the step that found it whole.
template <class Memo, class Answer>
QCoro::Task<std::invoke_result_t<Answer&, Memo&, SqlConnection&>> readWhenWhole(
    std::shared_ptr<AppDatabase> database, std::shared_ptr<Memo> memo, std::string storeId, Answer answer) {
    using R = std::invoke_result_t<Answer&, Memo&, SqlConnection&>;
    using Step = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;
    for (;;) {
        auto step = database->read([&](SqlConnection& c) -> Step {
            const std::lock_guard lock(memo->mutex());
            if (!memo->advance(*database, c, storeId)) {
                return Step{};
            }
            if constexpr (std::is_void_v<R>) {
                answer(*memo, c);
                return true;
            } else {
                return Step(answer(*memo, c));
            }
        });
        Step done = co_await std::move(step);
        if (done) {
            if constexpr (std::is_void_v<R>) {
                co_return;
            } else {
                co_return std::move(*done);
            }
        }
    }
}

}  // namespace nelvo::db
