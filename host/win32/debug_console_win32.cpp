#include "win32/debug_console_win32.h"

#include <windows.h>

#include <objbase.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace nelvo::host::win32 {

void reopenStandardStreams(const char* device) {
    // The reopen is always tried, whatever descriptor the stream has now (a GUI process started
    // without a console has none, and the runtime reports a negative one): only its failure falls
    // back to the descriptor copy.
    const auto reopen = [device](FILE* stream) {
        FILE* reopened = nullptr;
        return freopen_s(&reopened, device, "w", stream) == 0 && reopened != nullptr;
    };
    if (!reopen(stdout)) {
        _dup2(_fileno(stdout), 1);
    }
    if (!reopen(stderr)) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

void openDebugConsole() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS) || (::IsDebuggerPresent() && ::AllocConsole())) {
        reopenStandardStreams("CONOUT$");
    }
}

void initializeComApartment() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void uninitializeComApartment() {
    ::CoUninitialize();
}

}  // namespace nelvo::host::win32
