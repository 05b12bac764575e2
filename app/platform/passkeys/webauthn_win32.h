#pragma once

// Qt-free. The Windows passkey prompt (webauthn.dll, Windows 10 1903 and later), loaded by name so
// that the program still starts where it is missing.

#include "platform/passkeys/webauthn_request.h"

namespace nelvo {

// Whether this system has the WebAuthn API at all.
bool webAuthnApiAvailable();

// Both block until the prompt closes: call them off the interface thread. `window` is the HWND the
// prompt belongs to (null: the foreground window).
WebAuthnAnswer<WebAuthnCreated> webAuthnMakeCredential(void* window, const WebAuthnCreationRequest& request);
WebAuthnAnswer<WebAuthnAsserted> webAuthnGetAssertion(void* window, const WebAuthnAssertionRequest& request);

}  // namespace nelvo
