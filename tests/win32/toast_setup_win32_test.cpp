/*
 * Sets the application identity of the test process and reads it back from the shell.
 */
#include "platform/notifications/toast_setup_win32.h"

#include <windows.h>

#include <shobjidl.h>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(ToastSetupWin32Test, TheProcessTakesTheGivenIdentity) {
    // The returned text is the error message, so an empty string means success, as on the next
    // line.
    EXPECT_EQ(prepareToastIdentity(L""), L"No application user-model identifier was given.");
    ASSERT_EQ(prepareToastIdentity(L"Nelvo.Pos.Desktop"), L"");
    PWSTR current = nullptr;
    if (FAILED(GetCurrentProcessExplicitAppUserModelID(&current))) {
        // Wine sets the identity but cannot read it back.
        GTEST_SKIP() << "the identity cannot be read back here";
    }
    EXPECT_EQ(std::wstring(current), L"Nelvo.Pos.Desktop");
    // The shell allocated this string with the COM allocator, and the caller has to free it.
    CoTaskMemFree(current);
}

}  // namespace
}  // namespace nelvo
