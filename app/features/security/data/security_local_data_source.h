#pragma once

#include "features/security/domain/security_local_state.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QThreadPool;

namespace nelvo {

// The lock record of each user of this device, one secure-store entry per user id. The store may
// wait on the desktop keyring, so its calls run on a worker thread of their own, in the order they
// were made.
class SecurityLocalDataSource {
public:
    static constexpr const char* kKeyPrefix = "nelvo_pos.security_state.";

    explicit SecurityLocalDataSource(std::shared_ptr<SecureKeyValueStore> store);
    ~SecurityLocalDataSource();
    SecurityLocalDataSource(const SecurityLocalDataSource&) = delete;
    SecurityLocalDataSource& operator=(const SecurityLocalDataSource&) = delete;

    static std::string keyFor(const std::string& userId) { return kKeyPrefix + userId; }

    // No stored value, or an empty one, is the default record. A stored text that does not decode
    // fails with JsonDecodeError and is left as it is; store failures pass through.
    QCoro::Task<SecurityLocalState> read(std::string userId);
    // Replaces the whole record; gives back the state written.
    QCoro::Task<SecurityLocalState> write(std::string userId, SecurityLocalState state);

    // Given the stored record, the record to store, or nothing to leave it as it is. Runs on the
    // worker thread, so it may take its time (a passcode derivation) and must touch nothing else.
    using Change = std::function<std::optional<SecurityLocalState>(const SecurityLocalState& stored)>;
    // Reads, changes and writes the record as one job on the worker, so that changes started
    // together each see the one before: none is lost and none brings back an older record. Gives
    // the record as it stands afterwards. A record that does not decode fails the job with
    // JsonDecodeError and is left as it is; so is every failure of `change`.
    QCoro::Task<SecurityLocalState> update(std::string userId, Change change);

private:
    std::shared_ptr<SecureKeyValueStore> store_;
    std::unique_ptr<QThreadPool> worker_;
};

}  // namespace nelvo
