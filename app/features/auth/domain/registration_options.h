#pragma once

#include "core/json/json.h"

#include <string>
#include <vector>

namespace nelvo {

// One entry of a registration picker (a currency, a time zone, a language).
struct RegistrationValueOption {
    std::string code;
    std::string label;

    // The code is "code", else "id", else empty; the label is "label", else "name", else "id",
    // else the code.
    static RegistrationValueOption fromApi(const Json& json);
};

struct RegistrationCountryOption {
    std::string code;
    std::string name;
    // In the order of the answer, blank ones left out.
    std::vector<std::string> timezones;

    static RegistrationCountryOption fromApi(const Json& json);
};

// The choices the registration wizard offers, each list in the order of the answer.
struct RegistrationOptionsSnapshot {
    std::vector<RegistrationCountryOption> countries;
    std::vector<RegistrationValueOption> currencies;
    std::vector<RegistrationValueOption> timezones;
    std::vector<RegistrationValueOption> languages;

    // The answer of "/registration/options": its "data" object (none reads as empty) with the four
    // arrays (none reads as empty; elements that are not objects are skipped). A "data" that is not
    // an object, or a list that is not an array, throws JsonDecodeError.
    static RegistrationOptionsSnapshot fromApi(const Json& answer);
};

}  // namespace nelvo
