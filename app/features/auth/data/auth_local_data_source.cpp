#include "features/auth/data/auth_local_data_source.h"

#include "core/json/json_decode_error.h"

#include <QCoroFuture>
#include <QFuture>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>
#include <utility>

namespace nelvo {

namespace {

// A job's result; empty for jobs without one.
template <class R>
struct Slot {
    R value;
};
template <>
struct Slot<void> {};

std::string randomDeviceId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
}

}  // namespace

AuthLocalDataSource::AuthLocalDataSource(std::shared_ptr<SecureKeyValueStore> store, const Clock& clock,
                                         IdGenerator newDeviceId)
    : store_(std::move(store)),
      clock_(&clock),
      newDeviceId_(newDeviceId ? std::move(newDeviceId) : IdGenerator(randomDeviceId)),
      worker_(std::make_unique<QThreadPool>()) {
    // One thread: jobs run in the order they were queued.
    worker_->setMaxThreadCount(1);
}

AuthLocalDataSource::~AuthLocalDataSource() = default;

template <class R, class Job>
QCoro::Task<R> AuthLocalDataSource::onWorker(Job job) {
    // QtConcurrent wraps exceptions of other types than QException; the job hands back its own.
    auto run = [store = store_,
                job = std::move(job)]() -> std::pair<std::optional<Slot<R>>, std::exception_ptr> {
        try {
            if constexpr (std::is_void_v<R>) {
                job(*store);
                return {Slot<R>{}, nullptr};
            } else {
                return {Slot<R>{job(*store)}, nullptr};
            }
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    };
    QFuture<std::pair<std::optional<Slot<R>>, std::exception_ptr>> done =
        QtConcurrent::run(worker_.get(), std::move(run));
    auto outcome = co_await done;
    if (outcome.second) {
        std::rethrow_exception(outcome.second);
    }
    if constexpr (!std::is_void_v<R>) {
        co_return std::move(outcome.first->value);
    }
}

QCoro::Task<std::optional<AppSession>> AuthLocalDataSource::readSession() {
    auto read = onWorker<std::optional<std::string>>(
        [](SecureKeyValueStore& store) { return store.read(kSessionKey); });
    const std::optional<std::string> text = co_await std::move(read);
    if (!text || text->empty()) {
        co_return std::nullopt;
    }
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        throw JsonDecodeError("", "the stored session is not JSON");
    }
    co_return AppSession::fromJson(json);
}

QCoro::Task<void> AuthLocalDataSource::persistSession(AppSession session) {
    // Lambdas with captures are made outside the co_await expression: GCC 12 destroys the
    // temporaries of such an expression twice.
    auto write = onWorker<void>(
        [text = session.toJson().dump()](SecureKeyValueStore& store) { store.write(kSessionKey, text); });
    co_await std::move(write);
}

QCoro::Task<void> AuthLocalDataSource::clearSession() {
    auto removeSession = onWorker<void>([](SecureKeyValueStore& store) { store.remove(kSessionKey); });
    co_await std::move(removeSession);
    auto removeTime = onWorker<void>([](SecureKeyValueStore& store) { store.remove(kRevalidatedAtKey); });
    co_await std::move(removeTime);
}

QCoro::Task<void> AuthLocalDataSource::recordRevalidatedNow() {
    auto write = onWorker<void>([text = DateTime::now(*clock_).toUtc().toIso8601String()](
                                    SecureKeyValueStore& store) { store.write(kRevalidatedAtKey, text); });
    co_await std::move(write);
}

QCoro::Task<std::string> AuthLocalDataSource::readOrCreateDeviceId() {
    auto readOrCreate = onWorker<std::string>([generate = newDeviceId_](SecureKeyValueStore& store) {
        if (std::optional<std::string> stored = store.read(kDeviceIdKey); stored && !stored->empty()) {
            return *stored;
        }
        std::string id = generate();
        store.write(kDeviceIdKey, id);
        return id;
    });
    co_return co_await std::move(readOrCreate);
}

}  // namespace nelvo
