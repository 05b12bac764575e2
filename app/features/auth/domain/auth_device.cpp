/*
 * Builds the device description for the service; name, platform and model all come from the
 * build's platform name, so "windows" gives the name "Nelvo POS windows".
 */
#include "features/auth/domain/auth_device.h"

#include "build_config.h"

#include <QString>
#include <QSysInfo>

namespace nelvo {

Json AuthDevice::toApi() const {
    Json device = Json::object();
    device["uuid"] = uuid;
    device["name"] = std::string("Nelvo POS ") + build::kPlatformName;
    device["platform"] = build::kPlatformName;
    device["app_code"] = "pos";
    device["device_model"] = build::kPlatformName;
    device["os_version"] = osVersion;
    device["language_code"] = languageCode;
    return device;
}

// Returns a display name from Qt, not a bare version number.
std::string AuthDevice::platformOsVersion() {
    return QSysInfo::prettyProductName().toStdString();
}

}  // namespace nelvo
