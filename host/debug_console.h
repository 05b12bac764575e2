#pragma once

namespace nelvo::host {

// Windows: attach to the parent's console, or open one when started under a debugger without a
// console, so diagnostics have somewhere to go; failures are ignored. Elsewhere: nothing to do.
void openDebugConsole();

// Windows: enter the single-threaded COM apartment of the UI thread (result not checked).
void initializeComApartment();
void uninitializeComApartment();

}  // namespace nelvo::host
