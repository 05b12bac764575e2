/*
 * Both sides of the child process tests: the parent builds paths, starts a copy of the executable
 * and reads the answer file, while runChildRole() runs inside the copy and writes that file. The
 * exit code tells the parent how the role ended: 0 for success, 2 for a missing or unknown role, 3
 * for a failed write and 4 for a path that could not be converted.
 */
#include "child_process.h"

#include "win32/command_line_win32.h"
#include "win32/debug_console_win32.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace nelvo::win32test {

std::wstring thisExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A truncated path returns a length equal to the buffer size, so only a smaller length
        // proves the path is whole; otherwise the buffer doubles, from 260 to 520 and so on.
        if (length < buffer.size()) {
            return std::wstring(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

ChildResult runChild(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets a copy.
    std::wstring mutableLine = commandLine;
    ChildResult result;
    if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        // The exit code is still 0 here, so callers must check started first.
        return result;
    }
    result.started = true;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &result.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return result;
}

std::string readWholeFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Passing 0 as the unique number makes Windows create the empty file, so the caller has to delete
// it.
std::wstring temporaryFilePath(const wchar_t* prefix) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, folder);
    ::GetTempFileNameW(folder, prefix, 0, file);
    return file;
}

std::string argumentLine(const std::string& argument) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string line = "[";
    // Unsigned bytes keep the shifted index within 0 to 15 for non-ASCII text. The argument a"
    // becomes [6122], and an empty one becomes [].
    for (const unsigned char byte : argument) {
        line.push_back(digits[byte >> 4]);
        line.push_back(digits[byte & 0xF]);
    }
    return line + "]\n";
}

namespace {

int writeArguments(const wchar_t* path) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& argument : host::win32::collectCommandLineArguments()) {
        out << argumentLine(argument);
    }
    return out ? 0 : 3;
}

int writeThroughReopenedStreams(const wchar_t* path) {
    char narrow[MAX_PATH * 3];
    if (::WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof(narrow), nullptr, nullptr) == 0) {
        return 4;
    }
    host::win32::reopenStandardStreams(narrow);
    std::fputs("reached", stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int runChildRole(int argc, wchar_t** argv) {
    if (argc < 4) {
        return 2;
    }
    const std::wstring role = argv[2];
    if (role == L"arguments") {
        return writeArguments(argv[3]);
    }
    if (role == L"reopen-streams") {
        return writeThroughReopenedStreams(argv[3]);
    }
    return 2;
}

}  // namespace nelvo::win32test
