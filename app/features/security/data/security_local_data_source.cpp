/*
 * Reads and writes each user's lock record as jobs on a one-thread pool, so that a slow store does
 * not hold up the caller. Each method queues a job, awaits its future and rethrows what the job
 * caught. The jobs capture the store, the key and their data by value and do not use the object
 * itself.
 */
#include "features/security/data/security_local_data_source.h"

#include <QCoroFuture>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <utility>

namespace nelvo {

namespace {

// QtConcurrent only carries QException across threads; the job hands back any failure itself.
using ReadOutcome = std::pair<std::optional<std::string>, std::exception_ptr>;
using UpdateOutcome = std::pair<std::optional<SecurityLocalState>, std::exception_ptr>;

// Shared by read and update, so both take a missing or empty entry for the default record.
SecurityLocalState decodeStored(const std::optional<std::string>& stored) {
    if (!stored || stored->empty()) {
        return SecurityLocalState::defaults();
    }
    return SecurityLocalState::decode(*stored);
}

}  // namespace

SecurityLocalDataSource::SecurityLocalDataSource(std::shared_ptr<SecureKeyValueStore> store)
    : store_(std::move(store)), worker_(std::make_unique<QThreadPool>()) {
    // With a second thread, two updates could read the same record, and the later write would drop
    // the earlier change.
    worker_->setMaxThreadCount(1);
}

// Defined here because unique_ptr needs the complete QThreadPool to delete it. Deleting the pool
// waits for its jobs to finish.
SecurityLocalDataSource::~SecurityLocalDataSource() = default;

QCoro::Task<SecurityLocalState> SecurityLocalDataSource::read(std::string userId) {
    QFuture<ReadOutcome> reading = QtConcurrent::run(worker_.get(), [store = store_, key = keyFor(userId)]() {
        try {
            return ReadOutcome{store->read(key), nullptr};
        } catch (...) {
            return ReadOutcome{std::nullopt, std::current_exception()};
        }
    });
    const ReadOutcome outcome = co_await reading;
    if (outcome.second) {
        std::rethrow_exception(outcome.second);
    }
    // Decoded after the await, outside the job, so a decode error leaves the coroutine directly.
    co_return decodeStored(outcome.first);
}

QCoro::Task<SecurityLocalState> SecurityLocalDataSource::write(std::string userId, SecurityLocalState state) {
    QFuture<std::exception_ptr> writing =
        QtConcurrent::run(worker_.get(), [store = store_, key = keyFor(userId), text = state.encode()]() {
            try {
                store->write(key, text);
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        });
    const std::exception_ptr failure = co_await writing;
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return state;
}

QCoro::Task<SecurityLocalState> SecurityLocalDataSource::update(std::string userId, Change change) {
    QFuture<UpdateOutcome> updating = QtConcurrent::run(
        worker_.get(), [store = store_, key = keyFor(userId), change = std::move(change)]() {
            try {
                const SecurityLocalState stored = decodeStored(store->read(key));
                std::optional<SecurityLocalState> next = change(stored);
                if (!next) {
                    // Nothing to store: the caller still gets the record as it was read.
                    return UpdateOutcome{stored, nullptr};
                }
                store->write(key, next->encode());
                return UpdateOutcome{std::move(next), nullptr};
            } catch (...) {
                return UpdateOutcome{std::nullopt, std::current_exception()};
            }
        });
    UpdateOutcome outcome = co_await updating;
    if (outcome.second) {
        std::rethrow_exception(outcome.second);
    }
    // Filled whenever there is no exception: both ways out of the job that do not fail set it.
    SecurityLocalState result = std::move(*outcome.first);
    co_return result;
}

}  // namespace nelvo
