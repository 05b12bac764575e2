/*
 * Checks how a Windows Hello result is turned into an outcome, and what the live calls report when
 * the verifier is absent. The mapping takes two inputs, the HRESULT of the call and the answer it
 * delivered, and the table covers both without showing a prompt.
 */
#include "platform/local_auth/windows_hello_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

TEST(WindowsHelloWin32, EachAnswerAndErrorHasItsOutcome) {
    struct Case {
        HRESULT hr;
        std::int32_t answer;
        WindowsHelloOutcome outcome;
    };
    // The answer counts only when the call succeeded: S_OK with 0 is verified, but E_ABORT with
    // the same 0 is cancelled. Answers outside the known range, such as 7 or -1, are failed, so an
    // unexpected number can never unlock anything.
    const std::vector<Case> cases{
        {S_OK, 0, WindowsHelloOutcome::verified},
        {S_OK, 1, WindowsHelloOutcome::unavailable},
        {S_OK, 2, WindowsHelloOutcome::notConfigured},
        {S_OK, 3, WindowsHelloOutcome::disabledByPolicy},
        {S_OK, 4, WindowsHelloOutcome::busy},
        {S_OK, 5, WindowsHelloOutcome::retriesExhausted},
        {S_OK, 6, WindowsHelloOutcome::cancelled},
        {S_OK, 7, WindowsHelloOutcome::failed},
        {S_OK, -1, WindowsHelloOutcome::failed},
        {HRESULT_FROM_WIN32(ERROR_CANCELLED), 0, WindowsHelloOutcome::cancelled},
        {E_ABORT, 0, WindowsHelloOutcome::cancelled},
        {REGDB_E_CLASSNOTREG, 0, WindowsHelloOutcome::unavailable},
        {E_NOINTERFACE, 0, WindowsHelloOutcome::unavailable},
        {E_NOTIMPL, 0, WindowsHelloOutcome::unavailable},
        {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), 0, WindowsHelloOutcome::unavailable},
        {E_ACCESSDENIED, 0, WindowsHelloOutcome::failed},
        // A failed call never reads as verified, whatever the answer slot holds.
        {E_FAIL, 0, WindowsHelloOutcome::failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowsHelloOutcomeOf(static_cast<std::int32_t>(c.hr), c.answer), c.outcome)
            << std::hex << static_cast<unsigned long>(c.hr) << " answer " << std::dec << c.answer;
    }
}

// Wine has the Windows Runtime's entry points but not the verifier class: no Windows Hello, no
// hang and no prompt.
TEST(WindowsHelloWin32, WithoutTheVerifierNothingIsVerified) {
    const WindowsHelloOutcome availability = windowsHelloAvailability();
    EXPECT_NE(availability, WindowsHelloOutcome::verified);
    EXPECT_EQ(availability, WindowsHelloOutcome::unavailable);
    // Verification is called even though availability has already said no: it must reach the same
    // outcome by itself, without relying on the caller to ask first.
    EXPECT_EQ(windowsHelloVerify(nullptr, L"Unlock"), WindowsHelloOutcome::unavailable);
}

}  // namespace
}  // namespace nelvo
