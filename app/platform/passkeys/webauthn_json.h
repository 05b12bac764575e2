#pragma once

// Qt-free. The WebAuthn JSON forms the service exchanges, read into requests for the operating
// system's prompt and written back from its answers.

#include "core/json/json.h"
#include "platform/passkeys/webauthn_request.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nelvo {

// A request the service sent that cannot be handed to the prompt.
class WebAuthnRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string base64UrlEncode(const WebAuthnBytes& bytes);
// Unpadded or padded base64url; none for anything else.
std::optional<WebAuthnBytes> base64UrlDecode(std::string_view text);

// The origin the client data names for a relying party.
std::string webAuthnOriginOf(const std::string& rpId);

// Given creation options (the object itself, or wrapped as {"publicKey": ...}); throws
// WebAuthnRequestError naming the member that is missing or unreadable.
WebAuthnCreationRequest webAuthnCreationRequestOf(const Json& options);
WebAuthnAssertionRequest webAuthnAssertionRequestOf(const Json& request);

// The registration and authentication responses in their JSON form.
Json webAuthnRegistrationJson(const WebAuthnCreated& created, const std::string& clientDataJson);
Json webAuthnAssertionJson(const WebAuthnAsserted& asserted, const std::string& clientDataJson);

}  // namespace nelvo
