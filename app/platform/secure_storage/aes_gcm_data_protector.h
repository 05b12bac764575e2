#pragma once

#include "platform/secure_storage/data_protector.h"
#include "platform/secure_storage/master_key_source.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace nelvo {

// AES-256-GCM under a per-user master key. New values use the first source, in the given order,
// that answers (a later one is a fallback, logged once as a warning); each sealed value records
// its source, so values sealed under an earlier fallback still open.
//
// Sealed form: version byte 1, source tag, 12-byte nonce, cipher text, 16-byte tag; the version,
// the source tag and the context are authenticated.
class AesGcmDataProtector final : public DataProtector {
public:
    explicit AesGcmDataProtector(std::vector<std::shared_ptr<MasterKeySource>> sources);

    ProtectedBytes protect(const ProtectedBytes& plain, std::string_view context) override;
    ProtectedBytes unprotect(const ProtectedBytes& sealed, std::string_view context) override;

private:
    struct Current {
        MasterKeySource* source;
        ProtectedBytes key;
    };
    Current current();                         // with mutex_ held
    ProtectedBytes keyFor(unsigned char tag);  // with mutex_ held

    std::vector<std::shared_ptr<MasterKeySource>> sources_;
    std::mutex mutex_;
    std::optional<Current> current_;
    std::map<unsigned char, ProtectedBytes> keys_;
    bool warnedFallback_ = false;
};

}  // namespace nelvo
