#pragma once

// Qt-free. A passkey ceremony in the terms the Windows WebAuthn API takes, and what it gives back.

#include <cstdint>
#include <string>
#include <vector>

namespace nelvo {

using WebAuthnBytes = std::vector<std::uint8_t>;

struct WebAuthnCredentialRef {
    WebAuthnBytes id{};
    std::vector<std::string> transports{};  // "usb", "nfc", "ble", "internal", "hybrid"
};

// PublicKeyCredentialCreationOptions.
struct WebAuthnCreationRequest {
    std::string rpId{};
    std::string rpName{};
    WebAuthnBytes userId{};
    std::string userName{};
    std::string userDisplayName{};
    std::vector<std::int32_t> algorithms{};  // COSE identifiers in the service's order of preference
    std::uint32_t timeoutMs = 60000;
    std::vector<WebAuthnCredentialRef> exclude{};
    std::string attachment{};                    // "", "platform" or "cross-platform"
    std::string residentKey = "preferred";       // "discouraged", "preferred", "required"
    std::string userVerification = "preferred";  // "discouraged", "preferred", "required"
    std::string attestation = "none";            // "none", "indirect", "direct", "enterprise"
    // The collected client data, exactly as it is hashed and handed back.
    std::string clientDataJson{};
};

// PublicKeyCredentialRequestOptions.
struct WebAuthnAssertionRequest {
    std::string rpId{};
    std::uint32_t timeoutMs = 60000;
    std::vector<WebAuthnCredentialRef> allow{};
    std::string userVerification = "preferred";
    std::string clientDataJson{};
};

struct WebAuthnCreated {
    WebAuthnBytes credentialId{};
    WebAuthnBytes attestationObject{};
    std::vector<std::string> transports{};
    bool platform = false;  // made by this computer's own authenticator
};

struct WebAuthnAsserted {
    WebAuthnBytes credentialId{};
    WebAuthnBytes authenticatorData{};
    WebAuthnBytes signature{};
    WebAuthnBytes userHandle{};
};

enum class WebAuthnOutcome {
    done,
    cancelled,    // the user dismissed the prompt or let it time out
    unavailable,  // no WebAuthn API on this system
    failed,
};

template <class T>
struct WebAuthnAnswer {
    WebAuthnOutcome outcome = WebAuthnOutcome::failed;
    std::int32_t hresult = 0;
    std::string error{};  // the API's own name for the failure, when it has one
    T value{};
};

// How the API's result reads.
WebAuthnOutcome webAuthnOutcomeOf(std::int32_t hresult);

}  // namespace nelvo
