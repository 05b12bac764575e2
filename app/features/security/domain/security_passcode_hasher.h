#pragma once

#include "features/security/domain/security_passcode_config.h"

#include <string>
#include <string_view>

namespace nelvo {

// Salts and hashes local passcodes. A passcode is at most a few digits, so the hash is a slow key
// derivation (PBKDF2-HMAC-SHA256) rather than one digest: a copied record must not give the PIN
// away in a moment. One derivation takes a noticeable fraction of a second, so callers run it off
// the UI thread. Stateless apart from the round count; safe to share between threads.
class SecurityPasscodeHasher {
public:
    static constexpr int kDefaultIterations = 600'000;
    // Stored records beyond this many rounds are refused rather than worked through.
    static constexpr int kMaxIterations = 10'000'000;
    static constexpr const char* kKdfName = "pbkdf2-sha256";

    explicit SecurityPasscodeHasher(int iterations = kDefaultIterations);

    int iterations() const { return iterations_; }

    // 24 random bytes from the system's secure source in URL-safe base64: 32 characters.
    std::string createSalt() const;
    // The derived key as 64 lower-case hexadecimal characters.
    std::string hash(std::string_view passcode, std::string_view salt) const;
    // The salted SHA-256 of records written before the key derivation.
    static std::string legacyHash(std::string_view passcode, std::string_view salt);

    // Whether the entry matches the stored passcode, in the form its record names; compared in
    // constant time. A record naming an unknown derivation or an unusable round count never matches.
    bool verify(const SecurityPasscodeConfig& config, std::string_view passcode) const;

    // A fresh passcode of the given kind: new salt, derived hash, counters at their defaults.
    SecurityPasscodeConfig newPasscode(SecurityPasscodeType type, std::string_view passcode) const;

private:
    std::string derive(std::string_view passcode, std::string_view salt, int iterations) const;

    int iterations_;
};

}  // namespace nelvo
