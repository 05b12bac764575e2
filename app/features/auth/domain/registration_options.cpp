/*
 * Turns the JSON answer with the registration choices into plain option structs. The snapshot
 * takes the "data" object and reads its lists through one shared template, which calls the element
 * type's own fromApi; a country reads its nested time zones itself. Entries keep the order of the
 * answer.
 */
#include "features/auth/domain/registration_options.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/text/unicode_trim.h"

#include <optional>

namespace nelvo {

namespace {

// The text form of the first of `keys` that is present and not null.
std::optional<std::string> firstText(const Json& json, std::initializer_list<std::string_view> keys) {
    // Presence decides, not content: an empty "label" wins over a filled "name".
    for (std::string_view key : keys) {
        if (const Json* member = presentJsonMember(json, key)) {
            return json_api::textForm(*member);
        }
    }
    return std::nullopt;
}

// `Option` needs a static fromApi that takes the JSON object and returns an `Option`.
template <class Option>
std::vector<Option> optionList(const Json& data, std::string_view key) {
    std::vector<Option> options;
    if (const Json* list = json_api::arrayOrNone(data, key)) {
        for (const Json& element : *list) {
            if (element.is_object()) {
                options.push_back(Option::fromApi(element));
            }
        }
    }
    return options;
}

}  // namespace

RegistrationValueOption RegistrationValueOption::fromApi(const Json& json) {
    RegistrationValueOption option;
    option.code = firstText(json, {"code", "id"}).value_or("");
    // Needs the code set first, as the last resort: with only "code" given, the label repeats it.
    option.label = firstText(json, {"label", "name", "id"}).value_or(option.code);
    return option;
}

RegistrationCountryOption RegistrationCountryOption::fromApi(const Json& json) {
    RegistrationCountryOption option;
    option.code = json_api::text(json, "code");
    option.name = json_api::text(json, "name");
    if (const Json* zones = json_api::arrayOrNone(json, "timezones")) {
        for (const Json& zone : *zones) {
            std::string text = json_api::textForm(zone);
            // The trim only decides whether the zone is kept; the text stored is the untrimmed
            // one.
            if (!trimUnicodeWhitespace(text).empty()) {
                option.timezones.push_back(std::move(text));
            }
        }
    }
    return option;
}

RegistrationOptionsSnapshot RegistrationOptionsSnapshot::fromApi(const Json& answer) {
    static const Json empty = Json::object();
    const Json* found = json_api::objectOrNone(answer, "data");
    // Refers to part of `answer` or to the shared empty object, so no JSON is copied.
    const Json& data = found ? *found : empty;
    return RegistrationOptionsSnapshot{
        .countries = optionList<RegistrationCountryOption>(data, "countries"),
        .currencies = optionList<RegistrationValueOption>(data, "currencies"),
        .timezones = optionList<RegistrationValueOption>(data, "timezones"),
        .languages = optionList<RegistrationValueOption>(data, "languages"),
    };
}

}  // namespace nelvo
