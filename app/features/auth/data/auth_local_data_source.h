#pragma once

#include "core/session/app_session.h"
#include "core/state/provider.h"
#include "core/time/clock.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QThreadPool;

namespace nelvo {

// The signed-in session, the time the service last confirmed it and this installation's device id,
// in the secure store. Nothing is cached: every call reads or writes the store.
//
// The store seals values with the operating system's protection (which may mean a round trip to
// the desktop's keyring), so its calls run on a worker thread of their own, one after the other in
// the order they were made: a clear that follows a write always wins over it.
class AuthLocalDataSource {
public:
    static constexpr const char* kSessionKey = "nelvo_pos.session";
    static constexpr const char* kRevalidatedAtKey = "nelvo_pos.session_revalidated_at";
    static constexpr const char* kDeviceIdKey = "nelvo_pos.device_id";

    using IdGenerator = std::function<std::string()>;

    // `newDeviceId` defaults to a random UUID version 4 in lower-case hyphenated form.
    explicit AuthLocalDataSource(std::shared_ptr<SecureKeyValueStore> store,
                                 const Clock& clock = SystemClock::shared(), IdGenerator newDeviceId = {});
    ~AuthLocalDataSource();
    AuthLocalDataSource(const AuthLocalDataSource&) = delete;
    AuthLocalDataSource& operator=(const AuthLocalDataSource&) = delete;

    // Nothing when no session (or an empty text) is stored. A stored text that is not a session
    // fails with JsonDecodeError; store failures pass through.
    QCoro::Task<std::optional<AppSession>> readSession();
    // Leaves the revalidation time alone.
    QCoro::Task<void> persistSession(AppSession session);
    // Deletes the session, then its revalidation time. The device id stays.
    QCoro::Task<void> clearSession();
    // Now, in UTC, as ISO-8601 text.
    QCoro::Task<void> recordRevalidatedNow();
    // The device id, made and stored on the first call that finds none (or an empty one). Reading
    // and creating run as one step, so calls that overlap all get the same id.
    QCoro::Task<std::string> readOrCreateDeviceId();

private:
    // Runs `job(store)` on the worker and hands back its result or its failure.
    template <class R, class Job>
    QCoro::Task<R> onWorker(Job job);

    std::shared_ptr<SecureKeyValueStore> store_;
    const Clock* clock_;
    IdGenerator newDeviceId_;
    std::unique_ptr<QThreadPool> worker_;
};

}  // namespace nelvo
