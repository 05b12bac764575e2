/*
 * Turns the fields of one JSON record into typed values. The typed getters fetch their field
 * through value(), which gives a shared null for an absent key, so a missing field and a null one
 * look alike to them; has() asks the field cursor directly and can tell the two apart. The
 * conversions are left to the json_api functions and the whole-number helpers. The whole-number
 * getters reject a value of the wrong kind through failWholeNumber(), whose message describes that
 * value with describeJsonValue().
 */
#include "core/json/service_json_reader.h"

#include "core/json/json_api_read.h"
#include "core/json/whole_number.h"

namespace nelvo {

namespace {

// Static because value() returns a reference, which has to stay good after the call.
const Json& nullJson() {
    static const Json null;
    return null;
}

// An object's values as text forms (null as the empty text), keys in order.
TextMap textMapOf(const Json& value) {
    TextMap map;
    // Anything but an object gives an empty map instead of an error, and localizedName() relies on
    // that for its fallback.
    const Json& object = json_api::objectOrEmpty(value);
    for (auto it = object.begin(); it != object.end(); ++it) {
        map.set(it.key(), it->is_null() ? std::string() : json_api::textForm(*it));
    }
    return map;
}

}  // namespace

std::string describeJsonValue(const Json& value) {
    auto excerpt = [](std::string text) {
        // Keeps a long text from filling the error message: 45 bytes become the first 40 and
        // "...", while 40 or fewer are quoted whole.
        constexpr std::size_t kMax = 40;
        if (text.size() > kMax) {
            text = text.substr(0, kMax) + "...";
        }
        return text;
    };
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "the text \"" + excerpt(value.get<std::string>()) + "\"";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "a map";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + json_api::textForm(value);
        // Reached by the library's remaining kinds, binary and discarded values.
        default:
            return "an unreadable value";
    }
}

// Neither the record nor the model name is copied: the reader keeps a reference and a view, so
// both must outlive it. fields_ is built from record_, so record_ must stay declared before it in
// the class.
ServiceJsonReader::ServiceJsonReader(const Json& record, std::string_view model)
    : record_(json_api::objectOrEmpty(record)), fields_(record_), model_(model) {}

const Json& ServiceJsonReader::value(std::string_view key) const {
    const Json* found = fields_.find(key);
    return found == nullptr ? nullJson() : *found;
}

bool ServiceJsonReader::has(std::string_view key) const {
    return fields_.find(key) != nullptr;
}

std::optional<std::string> ServiceJsonReader::optionalText(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    return json_api::textForm(v);
}

// The fallback replaces only a missing key or a null; a value of any other kind goes through
// textForm().
std::string ServiceJsonReader::text(std::string_view key, std::string_view fallback) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::string(fallback);
    }
    return json_api::textForm(v);
}

// Suits a flag that is on by default: a missing key, a null, the number 0 and the text "false" all
// leave it on.
bool ServiceJsonReader::flagOn(std::string_view key) const {
    const Json& v = value(key);
    return !(v.is_boolean() && !v.get<bool>());
}

// The mirror of flagOn(), for a flag that is off by default: a missing key, a null, the number 1
// and the text "true" all give false.
bool ServiceJsonReader::flagOff(std::string_view key) const {
    const Json& v = value(key);
    return v.is_boolean() && v.get<bool>();
}

// For a field holding the text "2" the reason reads: expected a whole number, got the text "2".
void ServiceJsonReader::failWholeNumber(std::string_view key, const Json& v) const {
    throw JsonDecodeError(std::string(model_), std::string(key),
                          "expected a whole number, got " + describeJsonValue(v));
}

// The fallback does not cover a value of the wrong kind, which still throws from
// optionalWholeNumber().
int ServiceJsonReader::wholeNumber(std::string_view key, int fallback) const {
    return optionalWholeNumber(key).value_or(fallback);
}

std::optional<int> ServiceJsonReader::optionalWholeNumber(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (!v.is_number()) {
        failWholeNumber(key, v);
    }
    return wholeNumberToInt(v);
}

// Makes the same checks as optionalWholeNumber() but cannot call it, since its int result could
// not hold a value such as 3,000,000,000.
std::int64_t ServiceJsonReader::wholeNumber64(std::string_view key, std::int64_t fallback) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return fallback;
    }
    if (!v.is_number()) {
        failWholeNumber(key, v);
    }
    return wholeNumberToInt64(v);
}

double ServiceJsonReader::real(std::string_view key) const {
    return json_api::real(value(key));
}

// None means absent or null only; a malformed value still goes through json_api::real() and comes
// back as a number.
std::optional<double> ServiceJsonReader::optionalReal(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    return json_api::real(v);
}

std::int64_t ServiceJsonReader::money(std::string_view key) const {
    return json_api::minorOrZero(value(key));
}

std::optional<std::int64_t> ServiceJsonReader::optionalMoney(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    return json_api::minorOrZero(v);
}

std::int64_t ServiceJsonReader::currencyMoney(std::string_view key) const {
    return json_api::minorWithDecimalComma(value(key));
}

std::optional<DateTime> ServiceJsonReader::date(std::string_view key) const {
    return json_api::date(value(key));
}

TextMap ServiceJsonReader::stringMap(std::string_view key) const {
    return textMapOf(value(key));
}

std::vector<std::string> ServiceJsonReader::stringList(std::string_view key) const {
    return json_api::textList(value(key));
}

JsonObject ServiceJsonReader::valueMap(std::string_view key) const {
    return JsonObject(json_api::objectOrEmpty(value(key)));
}

// A "localized_name" that is absent, null, empty or not an object gives an empty map, so each of
// these leads to the one in "metadata". The two maps are not merged: one entry in the first is
// enough to ignore the second.
TextMap ServiceJsonReader::localizedName() const {
    TextMap names = textMapOf(value("localized_name"));
    if (!names.empty()) {
        return names;
    }
    return textMapOf(json_api::objectMember(value("metadata"), "localized_name"));
}

}  // namespace nelvo
