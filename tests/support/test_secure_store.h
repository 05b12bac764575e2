#pragma once

#include "platform/secure_storage/secure_key_value_store.h"

#include <QString>

#include <atomic>
#include <memory>

namespace nelvo::test {

// Seals nothing: values are stored as given, so tests can read the file. `failWrites` makes every
// seal fail, as a broken platform protector would.
class PlainDataProtector final : public DataProtector {
public:
    ProtectedBytes protect(const ProtectedBytes& plain, std::string_view) override {
        if (failWrites) {
            throw DataProtectionError("protector unavailable");
        }
        return plain;
    }
    ProtectedBytes unprotect(const ProtectedBytes& sealed, std::string_view) override { return sealed; }

    std::atomic<bool> failWrites{false};
};

// A secure store over a file of the test's own.
inline std::shared_ptr<SecureKeyValueStore> makeTestSecureStore(
    const QString& filePath, std::shared_ptr<PlainDataProtector> protector = {}) {
    return std::make_shared<SecureKeyValueStore>(
        filePath, protector ? std::move(protector) : std::make_shared<PlainDataProtector>());
}

}  // namespace nelvo::test
