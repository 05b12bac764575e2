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

}  // namespace

SecurityLocalDataSource::SecurityLocalDataSource(std::shared_ptr<SecureKeyValueStore> store)
    : store_(std::move(store)), worker_(std::make_unique<QThreadPool>()) {
    worker_->setMaxThreadCount(1);
}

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
    if (!outcome.first || outcome.first->empty()) {
        co_return SecurityLocalState::defaults();
    }
    co_return SecurityLocalState::decode(*outcome.first);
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

}  // namespace nelvo
