#include "child_process.h"

#include "win32/debug_console_win32.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace nelvo::win32test {
namespace {

TEST(DebugConsoleWin32, StandardOutputIsReopenedOnTheDevice) {
    // The child's standard streams already have descriptors (those of this test): the reopen must
    // still take them to the device, or the console opened for them would stay empty.
    const std::wstring output = temporaryFilePath(L"out");
    const std::wstring line =
        L"\"" + thisExecutablePath() + L"\" " + kChildFlag + L" reopen-streams \"" + output + L"\"";
    const ChildResult child = runChild(line);
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_EQ(readWholeFile(output), "reached");
    ::DeleteFileW(output.c_str());
}

TEST(ComApartmentWin32, TheHostThreadEntersASingleThreadedApartment) {
    host::win32::initializeComApartment();
    // Asking the same thread for another apartment model is refused only when it already is in one.
    const HRESULT again = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(again, RPC_E_CHANGED_MODE);
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    ASSERT_EQ(::CoGetApartmentType(&type, &qualifier), S_OK);
    EXPECT_TRUE(type == APTTYPE_STA || type == APTTYPE_MAINSTA);
    host::win32::uninitializeComApartment();
}

}  // namespace
}  // namespace nelvo::win32test
