/*
 * Forwards three process-level calls to their Win32 versions on Windows; on other platforms each
 * function has an empty body.
 */
#include "debug_console.h"

#ifdef _WIN32
#include "win32/debug_console_win32.h"
#endif

namespace nelvo::host {

void openDebugConsole() {
#ifdef _WIN32
    win32::openDebugConsole();
#endif
}

void initializeComApartment() {
#ifdef _WIN32
    win32::initializeComApartment();
#endif
}

void uninitializeComApartment() {
#ifdef _WIN32
    win32::uninitializeComApartment();
#endif
}

}  // namespace nelvo::host
