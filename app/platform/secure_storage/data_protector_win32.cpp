// Qt-free. Built on Windows only.
#ifdef _WIN32

#include "platform/secure_storage/data_protector_win32.h"

#include <windows.h>

#include <dpapi.h>

#include <string>

namespace nelvo {

namespace {

// DPAPI refuses a blob whose pointer is null even when its length is 0, and an empty vector or
// view may well have a null data pointer: an empty value points at a byte of its own instead.
BYTE emptyByte = 0;

DATA_BLOB blobOf(const void* data, std::size_t size) {
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(size);
    blob.pbData = size == 0 ? &emptyByte : static_cast<BYTE*>(const_cast<void*>(data));
    return blob;
}

ProtectedBytes takeBlob(DATA_BLOB& blob) {
    if (blob.pbData == nullptr) {
        return {};
    }
    ProtectedBytes bytes(blob.pbData, blob.pbData + blob.cbData);
    SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

}  // namespace

ProtectedBytes Win32DataProtector::protect(const ProtectedBytes& plain, std::string_view context) {
    DATA_BLOB input = blobOf(plain.data(), plain.size());
    DATA_BLOB entropy = blobOf(context.data(), context.size());
    DATA_BLOB output{};
    if (!CryptProtectData(&input, L"nelvo_pos", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &output)) {
        throw DataProtectionError("CryptProtectData failed with error " + std::to_string(GetLastError()));
    }
    return takeBlob(output);
}

ProtectedBytes Win32DataProtector::unprotect(const ProtectedBytes& sealed, std::string_view context) {
    DATA_BLOB input = blobOf(sealed.data(), sealed.size());
    DATA_BLOB entropy = blobOf(context.data(), context.size());
    DATA_BLOB output{};
    if (!CryptUnprotectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &output)) {
        throw DataProtectionError("CryptUnprotectData failed with error " + std::to_string(GetLastError()));
    }
    return takeBlob(output);
}

std::unique_ptr<DataProtector> createPlatformDataProtector() {
    return std::make_unique<Win32DataProtector>();
}

}  // namespace nelvo

#endif  // _WIN32
