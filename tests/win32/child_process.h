#pragma once

// The test executable starts copies of itself as child processes, for what can only be seen in a
// fresh process: its command line and its standard streams.

#include <windows.h>

#include <string>

namespace nelvo::win32test {

// First argument that turns the executable into a child; the child's second argument names what it
// does and the file it writes its answer to.
inline constexpr wchar_t kChildFlag[] = L"--nelvo-child";

std::wstring thisExecutablePath();

struct ChildResult {
    DWORD exitCode = 0;
    bool started = false;
};

// Starts `commandLine` (the program path included, as the child's GetCommandLineW reads it) and
// waits for it.
ChildResult runChild(const std::wstring& commandLine);

std::string readWholeFile(const std::wstring& path);

// How the "arguments" child writes one argument: hex-encoded in brackets on a line of its own, so
// blanks, quotes and empty arguments stay visible.
std::string argumentLine(const std::string& argument);
std::wstring temporaryFilePath(const wchar_t* prefix);

// Runs the child role named by argv[2], writing to argv[3]; returns the process exit code.
int runChildRole(int argc, wchar_t** argv);

}  // namespace nelvo::win32test
