#pragma once

#include <QIcon>

namespace nelvo {

// The outline icons of the registration wizard, drawn from their vector files at any size; tint
// them with paintIcon or tintedIcon.
enum class RegistrationIcon {
    person,
    mail,
    phone,
    lock,
    eye,
    eyeOff,
    store,
    business,
    globe,
    money,
    clock,
    translate,
    badge,
    location,
    alert,
    palette,
    chevronDown,
    close,
    search,
    arrowForward,
    rocket,
};

QIcon registrationIcon(RegistrationIcon icon);

}  // namespace nelvo
