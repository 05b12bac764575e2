#pragma once

namespace nelvo::host::win32 {

void openDebugConsole();
void initializeComApartment();
void uninitializeComApartment();

}  // namespace nelvo::host::win32
