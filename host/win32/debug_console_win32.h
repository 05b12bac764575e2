#pragma once

namespace nelvo::host::win32 {

// Attaches to the console of the parent process, or, under a debugger without one, opens a console
// of its own; either way the standard streams then write to that console.
void openDebugConsole();

// Reopens standard output and error on `device` ("CONOUT$" for the console); a stream that cannot
// be reopened takes a duplicate of standard output's descriptor instead.
void reopenStandardStreams(const char* device);

void initializeComApartment();
void uninitializeComApartment();

}  // namespace nelvo::host::win32
