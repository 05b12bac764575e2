/*
 * Seals and opens byte strings with OpenSSL's AES-256-GCM, finding the key by a tag byte stored in
 * the value. Sealing takes the first source that yields a 32-byte key and stays with it for the
 * life of the object; opening goes by the tag, so it may need a different source. Both paths share
 * a cache of keys by tag, guarded by the mutex that protect and unprotect take before they call
 * the private helpers.
 */
#include "platform/secure_storage/aes_gcm_data_protector.h"

#include "core/logging/nelvo_logger.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

namespace nelvo {

namespace {

constexpr unsigned char kVersion = 1;
constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;
// Offset of the cipher text: version, source tag and 12 nonce bytes make 14. A 5-byte secret seals
// to 14 + 5 + 16 = 35 bytes.
constexpr std::size_t kHeader = 2 + kNonce;

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Builds the bytes that GCM authenticates without encrypting. Sealing and opening must build them
// identically or the tag check fails, which is what ties a value to its context and source tag.
ProtectedBytes associatedData(unsigned char sourceTag, std::string_view context) {
    ProtectedBytes aad(2 + context.size());
    aad[0] = kVersion;
    aad[1] = sourceTag;
    std::copy(context.begin(), context.end(), aad.begin() + 2);
    return aad;
}

[[noreturn]] void fail(const char* what) {
    throw DataProtectionError(what);
}

}  // namespace

AesGcmDataProtector::AesGcmDataProtector(std::vector<std::shared_ptr<MasterKeySource>> sources)
    : sources_(std::move(sources)) {}

AesGcmDataProtector::Current AesGcmDataProtector::current() {
    if (current_) {
        return *current_;
    }
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // Passing true lets the source make a key if it has none. A source that throws ends the
        // search instead of handing over to the next.
        std::optional<ProtectedBytes> key = sources_[i]->key(true);
        if (!key || key->size() != 32) {
            continue;
        }
        if (i > 0 && !warnedFallback_) {
            warnedFallback_ = true;
            static const NelvoLogger logger("SecureStorage");
            logger.warning("secure_storage.master_key_fallback",
                           Json{{"source", sources_[i]->name()}, {"unavailable", sources_[0]->name()}});
        }
        keys_[sources_[i]->tag()] = *key;
        current_ = Current{sources_[i].get(), *key};
        return *current_;
    }
    fail("no master key source is available for the secure storage");
}

ProtectedBytes AesGcmDataProtector::keyFor(unsigned char tag) {
    if (auto it = keys_.find(tag); it != keys_.end()) {
        return it->second;
    }
    for (const auto& source : sources_) {
        if (source->tag() != tag) {
            continue;
        }
        // False, because a newly made key could not open a value that is already sealed.
        std::optional<ProtectedBytes> key = source->key(false);
        if (key && key->size() == 32) {
            keys_[tag] = *key;
            return *key;
        }
        throw DataProtectionError("the master key (" + source->name() + ") of this value is not available");
    }
    fail("the value was sealed under an unknown master key");
}

ProtectedBytes AesGcmDataProtector::protect(const ProtectedBytes& plain, std::string_view context) {
    std::lock_guard lock(mutex_);
    const Current use = current();
    ProtectedBytes out(kHeader + plain.size() + kTag);
    out[0] = kVersion;
    out[1] = use.source->tag();
    // GCM needs a fresh nonce for each value under the same key; a repeat would reveal relations
    // between the texts and undermine the tag.
    if (RAND_bytes(out.data() + 2, static_cast<int>(kNonce)) != 1) {
        fail("no random nonce");
    }
    const ProtectedBytes aad = associatedData(out[1], context);
    CipherContext c;
    int length = 0;
    // The order matters: cipher, nonce length, key and nonce, then the associated data (null
    // output), the text, and last the tag, which exists only after the final call.
    if (c.ctx == nullptr || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonce), nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, use.key.data(), out.data() + 2) != 1 ||
        EVP_EncryptUpdate(c.ctx, nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(c.ctx, out.data() + kHeader, &length, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, out.data() + kHeader + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag),
                            out.data() + kHeader + plain.size()) != 1) {
        fail("encryption failed");
    }
    return out;
}

ProtectedBytes AesGcmDataProtector::unprotect(const ProtectedBytes& sealed, std::string_view context) {
    // The least possible size is 30 bytes: header and tag around an empty text.
    if (sealed.size() < kHeader + kTag || sealed[0] != kVersion) {
        fail("the value is not in a known sealed form");
    }
    std::lock_guard lock(mutex_);
    const ProtectedBytes key = keyFor(sealed[1]);
    const ProtectedBytes aad = associatedData(sealed[1], context);
    const std::size_t textSize = sealed.size() - kHeader - kTag;
    ProtectedBytes plain(textSize);
    CipherContext c;
    int length = 0;
    ProtectedBytes tag(sealed.end() - kTag, sealed.end());
    // The final call checks the tag set just before it. Until it succeeds the decrypted bytes are
    // unverified, so a failure throws and they are not returned.
    if (c.ctx == nullptr || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonce), nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), sealed.data() + 2) != 1 ||
        EVP_DecryptUpdate(c.ctx, nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(c.ctx, plain.data(), &length, sealed.data() + kHeader,
                          static_cast<int>(textSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, plain.data() + length, &length) != 1) {
        fail("the value does not open with this user's key (changed or not sealed here)");
    }
    return plain;
}

}  // namespace nelvo
