#pragma once

#include "features/security/domain/security_local_state.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include <QCoroTask>

#include <memory>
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

private:
    std::shared_ptr<SecureKeyValueStore> store_;
    std::unique_ptr<QThreadPool> worker_;
};

}  // namespace nelvo
