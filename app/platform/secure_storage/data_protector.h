#pragma once

// Qt-free: the Windows implementation builds against this header alone.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

using ProtectedBytes = std::vector<unsigned char>;

class DataProtectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Encrypts small secrets for the current user of this device. `context` (the storage key) is bound
// into the result: a value sealed under one context does not open under another.
class DataProtector {
public:
    virtual ~DataProtector() = default;
    virtual ProtectedBytes protect(const ProtectedBytes& plain, std::string_view context) = 0;
    // Throws DataProtectionError when the value was not sealed here, for this user and context.
    virtual ProtectedBytes unprotect(const ProtectedBytes& sealed, std::string_view context) = 0;
};

// The operating system's protector: DPAPI on Windows; elsewhere AES-256-GCM under a per-user
// master key kept in the Secret Service, or in a private key file when no Secret Service answers.
std::unique_ptr<DataProtector> createPlatformDataProtector();

}  // namespace nelvo
