/*
 * Turns an icon of the wizard into a QIcon by mapping it to a file name and loading that SVG from
 * the application's Qt resources.
 */
#include "features/auth/presentation/registration/registration_icons.h"

#include "design_system/icons/svg_icon.h"

namespace nelvo {

namespace {

// The returned names must match the resource files exactly. Names of two words use an underscore,
// so eyeOff gives "eye_off". The switch has no default, which lets a compiler warn when a new icon
// has no case.
const char* fileName(RegistrationIcon icon) {
    switch (icon) {
        case RegistrationIcon::person:
            return "person";
        case RegistrationIcon::mail:
            return "mail";
        case RegistrationIcon::phone:
            return "phone";
        case RegistrationIcon::lock:
            return "lock";
        case RegistrationIcon::eye:
            return "eye";
        case RegistrationIcon::eyeOff:
            return "eye_off";
        case RegistrationIcon::store:
            return "store";
        case RegistrationIcon::business:
            return "business";
        case RegistrationIcon::globe:
            return "globe";
        case RegistrationIcon::money:
            return "money";
        case RegistrationIcon::clock:
            return "clock";
        case RegistrationIcon::translate:
            return "translate";
        case RegistrationIcon::badge:
            return "badge";
        case RegistrationIcon::location:
            return "location";
        case RegistrationIcon::alert:
            return "alert";
        case RegistrationIcon::palette:
            return "palette";
        case RegistrationIcon::chevronDown:
            return "chevron_down";
        case RegistrationIcon::close:
            return "close";
        case RegistrationIcon::search:
            return "search";
        case RegistrationIcon::arrowForward:
            return "arrow_forward";
        case RegistrationIcon::rocket:
            return "rocket";
    }
    // Reached only by a value outside the enumeration, which then shows the alert icon.
    return "alert";
}

}  // namespace

// For example, chevronDown becomes ":/registration/icons/chevron_down.svg", where the leading
// colon marks a Qt resource path.
QIcon registrationIcon(RegistrationIcon icon) {
    return svgIcon(QStringLiteral(":/registration/icons/%1.svg").arg(QLatin1String(fileName(icon))));
}

}  // namespace nelvo
