#pragma once

#include <QtGlobal>

#include <ctime>

namespace nelvo::test {

// Pins the device's local zone for tests that read local times: UTC+2 without clock changes.
inline void pinLocalTimeZone() {
    qputenv("TZ", "Africa/Blantyre");
    tzset();
}

}  // namespace nelvo::test
