#pragma once

// Qt-free. Windows Hello (the user-consent verifier) reached without the Windows Runtime headers.

#include <cstdint>
#include <string>

namespace nelvo {

// What Windows answered, or why it could not be asked.
enum class WindowsHelloOutcome {
    verified,          // the check passed; for an availability check: Windows Hello can be asked
    unavailable,       // no verifier on this system (older Windows, Wine) or no device
    notConfigured,     // a device, but the user has set nothing up
    disabledByPolicy,  // turned off by the administrator
    busy,              // the device is in use
    retriesExhausted,  // too many failed tries
    cancelled,         // the user dismissed the prompt
    failed,            // any other error
};

// How the verifier's answer reads. `hresult` is the call's result (or the operation's error code);
// `answer` is the UserConsentVerificationResult (prompt) or UserConsentVerifierAvailability
// (availability) it gave when the call succeeded.
WindowsHelloOutcome windowsHelloOutcomeOf(std::int32_t hresult, std::int32_t answer);

// Both block until Windows answers: call them off the interface thread. The prompt is owned by
// `window` (an HWND; null lets Windows choose).
WindowsHelloOutcome windowsHelloAvailability();
WindowsHelloOutcome windowsHelloVerify(void* window, const std::wstring& message);

}  // namespace nelvo
