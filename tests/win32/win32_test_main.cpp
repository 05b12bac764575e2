/*
 * Runs the GoogleTest suite, or a child role instead when the first argument is kChildFlag.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cwchar>

int main(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &wideCount);
    // This comes before GoogleTest starts, so a child process runs no tests and its role's code
    // becomes the exit code.
    if (wide != nullptr && wideCount >= 2 && std::wcscmp(wide[1], nelvo::win32test::kChildFlag) == 0) {
        const int code = nelvo::win32test::runChildRole(wideCount, wide);
        ::LocalFree(wide);
        return code;
    }
    if (wide != nullptr) {
        ::LocalFree(wide);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
