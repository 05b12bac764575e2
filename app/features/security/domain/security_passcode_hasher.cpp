/*
 * Turns passcodes into stored hashes and checks entries against them. A new record gets a random
 * salt, a derived key and the round count used, so that verify can later repeat the same
 * derivation from the record alone. Older records are recognised by the config and checked with a
 * single digest instead. Failures in OpenSSL are thrown, so no half-made salt or hash is returned.
 */
#include "features/security/domain/security_passcode_hasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>

#include <array>
#include <stdexcept>

namespace nelvo {

namespace {

// Part of every older stored hash: never change it.
constexpr std::string_view kLegacySeparator = "#nelvo-passcode-1#";
// A multiple of 3, so base64 gives 24 / 3 * 4 = 32 characters and no padding.
constexpr int kSaltBytes = 24;
constexpr int kKeyBytes = 32;

std::string lowerHex(const unsigned char* bytes, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size))
        .toHex()
        .toStdString();
}

// CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be equal before
// it runs.
bool equalInConstantTime(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// Uses the same bounds as verify, so a record made here is not turned away later for its round
// count.
SecurityPasscodeHasher::SecurityPasscodeHasher(int iterations) : iterations_(iterations) {
    if (iterations < 1 || iterations > kMaxIterations) {
        throw std::invalid_argument("passcode hash rounds out of range");
    }
}

std::string SecurityPasscodeHasher::createSalt() const {
    std::array<unsigned char, kSaltBytes> bytes{};
    if (RAND_bytes(bytes.data(), kSaltBytes) != 1) {
        throw std::runtime_error("the secure random source failed");
    }
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), kSaltBytes);
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string SecurityPasscodeHasher::derive(std::string_view passcode, std::string_view salt,
                                           int iterations) const {
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(passcode.data(), static_cast<int>(passcode.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kKeyBytes, key.data()) != 1) {
        throw std::runtime_error("passcode key derivation failed");
    }
    std::string hex = lowerHex(key.data(), key.size());
    // The raw key is wiped once its hex copy exists. OPENSSL_cleanse is used because a compiler
    // may drop a plain memset on an array about to go out of scope.
    OPENSSL_cleanse(key.data(), key.size());
    return hex;
}

std::string SecurityPasscodeHasher::hash(std::string_view passcode, std::string_view salt) const {
    return derive(passcode, salt, iterations_);
}

std::string SecurityPasscodeHasher::legacyHash(std::string_view passcode, std::string_view salt) {
    std::string text;
    text.reserve(salt.size() + kLegacySeparator.size() + passcode.size());
    // The order of the parts is fixed by the hashes already stored: salt "ab" and passcode "1234"
    // are digested as "ab#nelvo-passcode-1#1234".
    text.append(salt).append(kLegacySeparator).append(passcode);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("passcode digest failed");
    }
    // This buffer holds the passcode in plain form.
    OPENSSL_cleanse(text.data(), text.size());
    return lowerHex(digest.data(), size);
}

bool SecurityPasscodeHasher::verify(const SecurityPasscodeConfig& config, std::string_view passcode) const {
    if (!config.isConfigured()) {
        return false;
    }
    if (config.usesLegacyHash()) {
        return equalInConstantTime(legacyHash(passcode, config.salt), config.hash);
    }
    // The round count comes from the record, so it is bounded before any work is done with it.
    if (config.kdf != kKdfName || config.iterations < 1 || config.iterations > kMaxIterations) {
        return false;
    }
    // Uses the record's rounds, not iterations_: a record made with 100,000 still matches under a
    // hasher set to 600,000.
    return equalInConstantTime(derive(passcode, config.salt, config.iterations), config.hash);
}

// Does not check that the passcode fits the type; passcodeFitsType answers that.
SecurityPasscodeConfig SecurityPasscodeHasher::newPasscode(SecurityPasscodeType type,
                                                           std::string_view passcode) const {
    SecurityPasscodeConfig config;
    config.type = type;
    config.salt = createSalt();
    config.hash = hash(passcode, config.salt);
    config.kdf = kKdfName;
    config.iterations = iterations_;
    return config;
}

}  // namespace nelvo
