#pragma once

#include "core/json/json.h"

#include <string>

namespace nelvo {

// This installation as the sign-in and registration calls describe it to the service.
struct AuthDevice {
    // The persistent device id.
    std::string uuid;
    // The user's chosen language, or the system's when the choice follows the system.
    std::string languageCode;
    // The operating system's version text.
    std::string osVersion;

    // {"uuid", "name", "platform", "app_code", "device_model", "os_version", "language_code"}, in
    // that order; the platform is the build's platform name ("windows").
    Json toApi() const;

    // The operating system's version as the platform reports it.
    static std::string platformOsVersion();
};

}  // namespace nelvo
