/*
 * Checks how WebAuthn results are sorted into outcomes, and how the calls behave on a system
 * without the API. The first test is a pure table lookup that needs no authenticator, while the
 * second goes through the real entry points with small but filled-in requests.
 */
#include "platform/passkeys/webauthn_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

TEST(WebAuthnWin32, EachResultHasItsOutcome) {
    struct Case {
        HRESULT hr;
        WebAuthnOutcome outcome;
    };
    // Success is done, a user's refusal or a timeout is cancelled, and a missing function or
    // library is unavailable. Other errors count as failed, so a new code that should not be
    // reported as a failure needs its own row here.
    const std::vector<Case> cases{
        {S_OK, WebAuthnOutcome::done},
        {NTE_USER_CANCELLED, WebAuthnOutcome::cancelled},
        {HRESULT_FROM_WIN32(ERROR_CANCELLED), WebAuthnOutcome::cancelled},
        {HRESULT_FROM_WIN32(ERROR_TIMEOUT), WebAuthnOutcome::cancelled},
        {E_ABORT, WebAuthnOutcome::cancelled},
        {E_NOTIMPL, WebAuthnOutcome::unavailable},
        {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), WebAuthnOutcome::unavailable},
        {HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), WebAuthnOutcome::unavailable},
        // Already registered on this authenticator, refused, or broken: failures to report.
        {NTE_EXISTS, WebAuthnOutcome::failed},
        {NTE_NOT_SUPPORTED, WebAuthnOutcome::failed},
        {NTE_INVALID_PARAMETER, WebAuthnOutcome::failed},
        {E_FAIL, WebAuthnOutcome::failed},
    };
    for (const Case& c : cases) {
        // The code is printed in hex because that is how HRESULTs are usually written:
        // ERROR_CANCELLED, 1223, becomes 800704c7.
        EXPECT_EQ(webAuthnOutcomeOf(static_cast<std::int32_t>(c.hr)), c.outcome)
            << std::hex << static_cast<unsigned long>(c.hr);
    }
}

// Wine 8 ships no webauthn.dll: both calls answer unavailable at once, without a prompt.
TEST(WebAuthnWin32, WithoutTheApiBothCallsAreUnavailable) {
    EXPECT_FALSE(webAuthnApiAvailable());
    const WebAuthnCreationRequest creation{.rpId = std::string("pos.example"),
                                           .userId = {1, 2, 3},
                                           .userName = std::string("owner"),
                                           .algorithms = {-7},
                                           .clientDataJson = std::string("{}")};
    const auto created = webAuthnMakeCredential(nullptr, creation);
    EXPECT_EQ(created.outcome, WebAuthnOutcome::unavailable);
    // Besides the outcome, the result has to carry a text saying why no credential was made.
    EXPECT_FALSE(created.error.empty());
    const WebAuthnAssertionRequest assertion{.rpId = std::string("pos.example"),
                                             .clientDataJson = std::string("{}")};
    EXPECT_EQ(webAuthnGetAssertion(nullptr, assertion).outcome, WebAuthnOutcome::unavailable);
}

}  // namespace
}  // namespace nelvo
