// Qt-free. Built on Windows only.
#ifdef _WIN32

#include "platform/passkeys/webauthn_win32.h"

#include <windows.h>

#include <webauthn.h>

#include <string>
#include <vector>

namespace nelvo {

namespace {

using ApiVersionCall = DWORD(WINAPI*)();
using MakeCredentialCall = HRESULT(WINAPI*)(HWND, PCWEBAUTHN_RP_ENTITY_INFORMATION,
                                            PCWEBAUTHN_USER_ENTITY_INFORMATION,
                                            PCWEBAUTHN_COSE_CREDENTIAL_PARAMETERS, PCWEBAUTHN_CLIENT_DATA,
                                            PCWEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS,
                                            PWEBAUTHN_CREDENTIAL_ATTESTATION*);
using GetAssertionCall = HRESULT(WINAPI*)(HWND, LPCWSTR, PCWEBAUTHN_CLIENT_DATA,
                                          PCWEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS,
                                          PWEBAUTHN_ASSERTION*);
using FreeAttestationCall = void(WINAPI*)(PWEBAUTHN_CREDENTIAL_ATTESTATION);
using FreeAssertionCall = void(WINAPI*)(PWEBAUTHN_ASSERTION);
using ErrorNameCall = PCWSTR(WINAPI*)(HRESULT);

// Nothing checks F against the export, so each alias above must match the signature and calling
// convention of the function it is used for. The result is null when the module did not load or
// lacks the name. The cast goes through void* because compilers can warn about a direct cast
// between unrelated function types.
template <class F>
F entry(HMODULE module, const char* name) {
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The entry points of webauthn.dll, looked up once and shared by the availability check and both
// ceremonies. One that was not found stays null, so callers test complete() before using them.
// That test leaves out errorName, which therefore needs its own null check.
struct Api {
    ApiVersionCall version = nullptr;
    MakeCredentialCall makeCredential = nullptr;
    GetAssertionCall getAssertion = nullptr;
    FreeAttestationCall freeAttestation = nullptr;
    FreeAssertionCall freeAssertion = nullptr;
    ErrorNameCall errorName = nullptr;

    static const Api& get() {
        // The static is initialised once, even when several threads arrive together, and a failed
        // load is remembered until the program ends. The module is not released here, so the
        // stored pointers stay valid.
        static const Api api = [] {
            Api a;
            // Only from the system folder: never a webauthn.dll lying beside the program.
            HMODULE module = LoadLibraryExW(L"webauthn.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            a.version = entry<ApiVersionCall>(module, "WebAuthNGetApiVersionNumber");
            a.makeCredential = entry<MakeCredentialCall>(module, "WebAuthNAuthenticatorMakeCredential");
            a.getAssertion = entry<GetAssertionCall>(module, "WebAuthNAuthenticatorGetAssertion");
            a.freeAttestation = entry<FreeAttestationCall>(module, "WebAuthNFreeCredentialAttestation");
            a.freeAssertion = entry<FreeAssertionCall>(module, "WebAuthNFreeAssertion");
            a.errorName = entry<ErrorNameCall>(module, "WebAuthNGetErrorName");
            return a;
        }();
        return api;
    }
    // version() is called last, once && has established that its pointer is not null.
    bool complete() const {
        return version && makeCredential && getAssertion && freeAttestation && freeAssertion &&
               version() >= 1;
    }
};

// Converts in two passes: the first call measures, the second fills. The length is passed
// explicitly, so n counts no terminator: the two bytes of "é" give n = 1. A length of zero is an
// error to MultiByteToWideChar, hence the early return. A conversion that fails gives an empty
// string.
std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    }
    return out;
}

// The length -1 makes the API count the terminator too: L"ab" gives n = 3 and a string of size 2.
// The second call then writes its final zero over the terminator std::string already keeps there.
std::string narrow(PCWSTR text) {
    if (!text || !*text) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 1 ? n - 1 : 0), '\0');
    if (n > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    }
    return out;
}

// Copies out of memory the API owns, so the result stays valid after that memory is freed. A null
// pointer or a zero size gives empty bytes.
WebAuthnBytes copyOf(const BYTE* data, DWORD size) {
    return data && size ? WebAuthnBytes(data, data + size) : WebAuthnBytes{};
}

// Combines the names into one bit mask, so order and duplicates make no difference: "usb" and
// "nfc" give 0x1 | 0x2 = 0x3. A name outside these four adds no bit, and an empty list gives 0.
DWORD transportFlags(const std::vector<std::string>& transports) {
    DWORD flags = 0;
    for (const std::string& t : transports) {
        if (t == "usb") {
            flags |= WEBAUTHN_CTAP_TRANSPORT_USB;
        } else if (t == "nfc") {
            flags |= WEBAUTHN_CTAP_TRANSPORT_NFC;
        } else if (t == "ble") {
            flags |= WEBAUTHN_CTAP_TRANSPORT_BLE;
        } else if (t == "internal") {
            flags |= WEBAUTHN_CTAP_TRANSPORT_INTERNAL;
        }
    }
    return flags;
}

// The reverse of transportFlags: tests each bit on its own, so several names can come back, in
// this fixed order. Bits without a branch here are dropped.
std::vector<std::string> transportNames(DWORD flags) {
    std::vector<std::string> names;
    if (flags & WEBAUTHN_CTAP_TRANSPORT_USB) {
        names.emplace_back("usb");
    }
    if (flags & WEBAUTHN_CTAP_TRANSPORT_NFC) {
        names.emplace_back("nfc");
    }
    if (flags & WEBAUTHN_CTAP_TRANSPORT_BLE) {
        names.emplace_back("ble");
    }
    if (flags & WEBAUTHN_CTAP_TRANSPORT_INTERNAL) {
        names.emplace_back("internal");
    }
    return names;
}

// Text that matches neither branch, the empty string included, counts as "preferred", the default
// of both request types.
DWORD userVerificationOf(const std::string& v) {
    if (v == "required") {
        return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_REQUIRED;
    }
    if (v == "discouraged") {
        return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_DISCOURAGED;
    }
    return WEBAUTHN_USER_VERIFICATION_REQUIREMENT_PREFERRED;
}

// An empty attachment, the request's default, ends in ANY and leaves the choice of authenticator
// open.
DWORD attachmentOf(const std::string& a) {
    if (a == "platform") {
        return WEBAUTHN_AUTHENTICATOR_ATTACHMENT_PLATFORM;
    }
    if (a == "cross-platform") {
        return WEBAUTHN_AUTHENTICATOR_ATTACHMENT_CROSS_PLATFORM;
    }
    return WEBAUTHN_AUTHENTICATOR_ATTACHMENT_ANY;
}

// "enterprise" is passed on as direct attestation; unrecognised text asks for none.
DWORD attestationOf(const std::string& a) {
    if (a == "indirect") {
        return WEBAUTHN_ATTESTATION_CONVEYANCE_PREFERENCE_INDIRECT;
    }
    if (a == "direct" || a == "enterprise") {
        return WEBAUTHN_ATTESTATION_CONVEYANCE_PREFERENCE_DIRECT;
    }
    return WEBAUTHN_ATTESTATION_CONVEYANCE_PREFERENCE_NONE;
}

// The credential list in the form the API reads; it points into the refs, which must outlive it.
class CredentialList {
public:
    // Each entry borrows the id bytes of its ref. The const_cast is there because the API's field
    // is a pointer to non-const bytes.
    explicit CredentialList(const std::vector<WebAuthnCredentialRef>& refs) {
        entries_.reserve(refs.size());
        for (const WebAuthnCredentialRef& ref : refs) {
            WEBAUTHN_CREDENTIAL_EX e{};
            e.dwVersion = WEBAUTHN_CREDENTIAL_EX_CURRENT_VERSION;
            e.cbId = static_cast<DWORD>(ref.id.size());
            e.pbId = const_cast<PBYTE>(ref.id.data());
            e.pwszCredentialType = WEBAUTHN_CREDENTIAL_TYPE_PUBLIC_KEY;
            e.dwTransports = transportFlags(ref.transports);
            entries_.push_back(e);
        }
        // Pointers are taken only after every entry is in place, since growth of entries_ would
        // move the entries and leave earlier pointers dangling.
        for (WEBAUTHN_CREDENTIAL_EX& e : entries_) {
            pointers_.push_back(&e);
        }
        list_.cCredentials = static_cast<DWORD>(pointers_.size());
        list_.ppCredentials = pointers_.data();
    }
    // list_ points into this object's own pointers_, so a member-wise copy would still refer to
    // the original's storage.
    CredentialList(const CredentialList&) = delete;
    CredentialList& operator=(const CredentialList&) = delete;
    // Null stands for "no list" when there were no refs. Otherwise the pointer is valid only while
    // this object lives, so the object must outlast the API call.
    PWEBAUTHN_CREDENTIAL_LIST get() { return pointers_.empty() ? nullptr : &list_; }

private:
    std::vector<WEBAUTHN_CREDENTIAL_EX> entries_;
    std::vector<PWEBAUTHN_CREDENTIAL_EX> pointers_;
    WEBAUTHN_CREDENTIAL_LIST list_{};
};

HWND ownerOf(void* window) {
    return window ? static_cast<HWND>(window) : GetForegroundWindow();
}

// Turns an HRESULT into an answer with the outcome and, on failure, an error text; value stays
// empty for the caller to fill. It also serves when the API did not load, so errorName may be null
// here.
template <class T>
WebAuthnAnswer<T> answerOf(const Api& api, HRESULT hr) {
    WebAuthnAnswer<T> answer;
    answer.hresult = static_cast<std::int32_t>(hr);
    answer.outcome = webAuthnOutcomeOf(answer.hresult);
    if (FAILED(hr)) {
        answer.error = api.errorName ? narrow(api.errorName(hr)) : std::string();
        if (answer.error.empty()) {
            // The fallback prints the code as an unsigned decimal: ERROR_MOD_NOT_FOUND is
            // 0x8007007E as an HRESULT and reads "HRESULT 2147942526".
            answer.error = "HRESULT " + std::to_string(static_cast<unsigned long>(hr));
        }
    }
    return answer;
}

}  // namespace

// Any success code counts as done, not just S_OK. Of the failures, only those listed below get a
// meaning of their own. For example, ERROR_CANCELLED (1223) arrives as 0x800704C7 and reads as
// cancelled, while E_UNEXPECTED falls to failed.
WebAuthnOutcome webAuthnOutcomeOf(std::int32_t hresult) {
    const HRESULT hr = static_cast<HRESULT>(hresult);
    if (SUCCEEDED(hr)) {
        return WebAuthnOutcome::done;
    }
    switch (hr) {
        // The user closed the prompt, or let it run out.
        case NTE_USER_CANCELLED:
        case HRESULT_FROM_WIN32(ERROR_CANCELLED):
        case HRESULT_FROM_WIN32(ERROR_TIMEOUT):
        case E_ABORT:
            return WebAuthnOutcome::cancelled;
        // The missing-module code is also what both ceremonies below report when complete() is
        // false, so an absent API comes out as unavailable.
        case E_NOTIMPL:
        case HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND):
        case HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND):
            return WebAuthnOutcome::unavailable;
        default:
            return WebAuthnOutcome::failed;
    }
}

// The first call loads the library; later ones reuse the stored pointers.
bool webAuthnApiAvailable() {
    return Api::get().complete();
}

// Builds the API's structures from the request, blocks in the prompt, then copies the result out
// before freeing it. The structures hold raw pointers into the locals of this function, so those
// locals must stay alive and unchanged until the call returns.
WebAuthnAnswer<WebAuthnCreated> webAuthnMakeCredential(void* window, const WebAuthnCreationRequest& request) {
    const Api& api = Api::get();
    if (!api.complete()) {
        return answerOf<WebAuthnCreated>(api, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
    }
    const DWORD version = api.version();
    const std::wstring rpId = wide(request.rpId);
    const std::wstring rpName = wide(request.rpName);
    const std::wstring userName = wide(request.userName);
    const std::wstring displayName = wide(request.userDisplayName);

    WEBAUTHN_RP_ENTITY_INFORMATION rp{};
    rp.dwVersion = WEBAUTHN_RP_ENTITY_INFORMATION_CURRENT_VERSION;
    rp.pwszId = rpId.c_str();
    rp.pwszName = rpName.c_str();

    // The API's field takes non-const bytes, so it gets a local copy and the request stays
    // untouched.
    WebAuthnBytes userId = request.userId;
    WEBAUTHN_USER_ENTITY_INFORMATION user{};
    user.dwVersion = WEBAUTHN_USER_ENTITY_INFORMATION_CURRENT_VERSION;
    user.cbId = static_cast<DWORD>(userId.size());
    user.pbId = userId.data();
    user.pwszName = userName.c_str();
    user.pwszDisplayName = displayName.c_str();

    std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER> algorithms;
    // The order is kept, because it carries the service's preference. The vector must be complete
    // before its data() is taken below, as growth could move it.
    for (std::int32_t alg : request.algorithms) {
        algorithms.push_back(
            {WEBAUTHN_COSE_CREDENTIAL_PARAMETER_CURRENT_VERSION, WEBAUTHN_CREDENTIAL_TYPE_PUBLIC_KEY, alg});
    }
    WEBAUTHN_COSE_CREDENTIAL_PARAMETERS parameters{static_cast<DWORD>(algorithms.size()), algorithms.data()};

    // The byte count comes from the string's size, so no terminator is included. The API hashes
    // exactly these bytes, and the caller must hand the same text back to the service for the
    // signature to verify.
    std::string clientData = request.clientDataJson;
    WEBAUTHN_CLIENT_DATA client{};
    client.dwVersion = WEBAUTHN_CLIENT_DATA_CURRENT_VERSION;
    client.cbClientDataJSON = static_cast<DWORD>(clientData.size());
    client.pbClientDataJSON = reinterpret_cast<PBYTE>(clientData.data());
    client.pwszHashAlgId = WEBAUTHN_HASH_ALGORITHM_SHA_256;

    CredentialList exclude(request.exclude);
    WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS options{};
    // Each API version reads the option fields of its own version only.
    options.dwVersion = version >= WEBAUTHN_API_VERSION_3
                            ? WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS_VERSION_4
                            : WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS_VERSION_3;
    options.dwTimeoutMilliseconds = request.timeoutMs;
    options.dwAuthenticatorAttachment = attachmentOf(request.attachment);
    // "required" sets only the first flag, "preferred" only the second, and "discouraged" neither.
    // bPreferResidentKey belongs to version 4 of the options, so an API below version 3 is not
    // told of the preference.
    options.bRequireResidentKey = request.residentKey == "required";
    options.bPreferResidentKey = request.residentKey == "preferred";
    options.dwUserVerificationRequirement = userVerificationOf(request.userVerification);
    options.dwAttestationConveyancePreference = attestationOf(request.attestation);
    options.pExcludeCredentialList = exclude.get();

    PWEBAUTHN_CREDENTIAL_ATTESTATION attestation = nullptr;
    const HRESULT hr =
        api.makeCredential(ownerOf(window), &rp, &user, &parameters, &client, &options, &attestation);
    WebAuthnAnswer<WebAuthnCreated> answer = answerOf<WebAuthnCreated>(api, hr);
    if (SUCCEEDED(hr) && attestation) {
        answer.value.credentialId = copyOf(attestation->pbCredentialId, attestation->cbCredentialId);
        answer.value.attestationObject =
            copyOf(attestation->pbAttestationObject, attestation->cbAttestationObject);
        // dwUsedTransport exists only from version 3 of the structure. With an older one it must
        // not be read, so transports stays empty and platform stays false.
        if (attestation->dwVersion >= WEBAUTHN_CREDENTIAL_ATTESTATION_VERSION_3) {
            answer.value.transports = transportNames(attestation->dwUsedTransport);
            answer.value.platform = (attestation->dwUsedTransport & WEBAUTHN_CTAP_TRANSPORT_INTERNAL) != 0;
        }
    } else if (SUCCEEDED(hr)) {
        // Success without a result would otherwise read as done with empty values; E_UNEXPECTED
        // turns it into failed.
        answer = answerOf<WebAuthnCreated>(api, E_UNEXPECTED);
    }
    // Tested apart from hr, so whatever the API handed over is released on every path that gets
    // here. The values above must be copied by then.
    if (attestation) {
        api.freeAttestation(attestation);
    }
    return answer;
}

// Follows the same steps as webAuthnMakeCredential, with the same need to keep the locals alive
// through the call. Here the relying party is passed as a bare id.
WebAuthnAnswer<WebAuthnAsserted> webAuthnGetAssertion(void* window, const WebAuthnAssertionRequest& request) {
    const Api& api = Api::get();
    if (!api.complete()) {
        return answerOf<WebAuthnAsserted>(api, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
    }
    const DWORD version = api.version();
    const std::wstring rpId = wide(request.rpId);

    std::string clientData = request.clientDataJson;
    WEBAUTHN_CLIENT_DATA client{};
    client.dwVersion = WEBAUTHN_CLIENT_DATA_CURRENT_VERSION;
    client.cbClientDataJSON = static_cast<DWORD>(clientData.size());
    client.pbClientDataJSON = reinterpret_cast<PBYTE>(clientData.data());
    client.pwszHashAlgId = WEBAUTHN_HASH_ALGORITHM_SHA_256;

    CredentialList allow(request.allow);
    WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS options{};
    options.dwVersion = version >= WEBAUTHN_API_VERSION_3
                            ? WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS_VERSION_5
                            : WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS_VERSION_4;
    options.dwTimeoutMilliseconds = request.timeoutMs;
    options.dwAuthenticatorAttachment = WEBAUTHN_AUTHENTICATOR_ATTACHMENT_ANY;
    options.dwUserVerificationRequirement = userVerificationOf(request.userVerification);
    // With no allowed credentials this is null, and the API then looks for discoverable
    // credentials of the relying party.
    options.pAllowCredentialList = allow.get();

    PWEBAUTHN_ASSERTION assertion = nullptr;
    const HRESULT hr = api.getAssertion(ownerOf(window), rpId.c_str(), &client, &options, &assertion);
    WebAuthnAnswer<WebAuthnAsserted> answer = answerOf<WebAuthnAsserted>(api, hr);
    if (SUCCEEDED(hr) && assertion) {
        // Says which credential the user chose, which the caller cannot tell from the request when
        // several were allowed or none was named.
        answer.value.credentialId = copyOf(assertion->Credential.pbId, assertion->Credential.cbId);
        answer.value.authenticatorData =
            copyOf(assertion->pbAuthenticatorData, assertion->cbAuthenticatorData);
        answer.value.signature = copyOf(assertion->pbSignature, assertion->cbSignature);
        answer.value.userHandle = copyOf(assertion->pbUserId, assertion->cbUserId);
    } else if (SUCCEEDED(hr)) {
        answer = answerOf<WebAuthnAsserted>(api, E_UNEXPECTED);
    }
    if (assertion) {
        api.freeAssertion(assertion);
    }
    return answer;
}

}  // namespace nelvo

#endif  // _WIN32
