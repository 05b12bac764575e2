#include "win32/debug_console_win32.h"

#include <objbase.h>
#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace nelvo::host::win32 {

namespace {

void redirectStandardStreams() {
    FILE* unused = nullptr;
    if (_fileno(stdout) != 0 || freopen_s(&unused, "CONOUT$", "w", stdout) == 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (_fileno(stderr) != 0 || freopen_s(&unused, "CONOUT$", "w", stderr) == 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

}  // namespace

void openDebugConsole() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS) || (::IsDebuggerPresent() && ::AllocConsole())) {
        redirectStandardStreams();
    }
}

void initializeComApartment() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void uninitializeComApartment() {
    ::CoUninitialize();
}

}  // namespace nelvo::host::win32
