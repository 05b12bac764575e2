/*
 * Reads typed fields out of one record of a service answer, tolerating what can be tolerated and
 * throwing ModelDecodeError where a whole number is expected and something else arrives. Nearly
 * every getter goes through value(), which makes a missing key look like null, and then passes the
 * value to a shared decoding helper. The getters therefore differ mainly in what they do with
 * null: return a fallback, return nothing, or leave it to the helper.
 */
#include "features/pos_core/domain/service_json_reader.h"

#include "features/pos_core/domain/whole_number.h"

namespace nelvo {

using namespace model_decoding;

// Words a value for an error message. Lists and maps are only named, and a text is cut after 40
// bytes, so a large answer cannot flood the message.
std::string describeJsonValue(const Json& value) {
    auto excerpt = [](std::string text) {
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
            return "the number " + textForm(value);
        default:
            return "an unreadable value";
    }
}

// fields_ is built from record_, so record_ has to be initialised first; members are initialised
// in the order the class declares them, not in the order written here.
ServiceJsonReader::ServiceJsonReader(const Json& record, std::string_view model)
    : record_(asJsonMap(record)), fields_(record_), model_(model) {}

// The shared null value stands in for a missing key, so callers test is_null() alone and need no
// pointer check.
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
    // A value that is not a string is turned into text instead of being refused, so a code sent as
    // a number still arrives.
    return v.is_string() ? v.get<std::string>() : textForm(v);
}

std::string ServiceJsonReader::text(std::string_view key, std::string_view fallback) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::string(fallback);
    }
    return v.is_string() ? v.get<std::string>() : textForm(v);
}

bool ServiceJsonReader::flagOn(std::string_view key) const {
    const Json& v = value(key);
    // Only a literal false switches the flag off. A missing key, null, 0 or the text "false" all
    // leave it on.
    return !(v.is_boolean() && !v.get<bool>());
}

bool ServiceJsonReader::flagOff(std::string_view key) const {
    const Json& v = value(key);
    // The mirror of flagOn: only a literal true switches the flag on, so 1 or the text "true"
    // leaves it off.
    return v.is_boolean() && v.get<bool>();
}

// Throws in every case, so the callers' conversions after the is_number() test see numbers only.
void ServiceJsonReader::failWholeNumber(std::string_view key, const Json& v) const {
    throw ModelDecodeError(std::string(model_), std::string(key),
                           "expected a whole number, got " + describeJsonValue(v));
}

int ServiceJsonReader::wholeNumber(std::string_view key, int fallback) const {
    // The fallback covers a missing or null value only; a text such as "5" still throws.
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
    // Null goes to the helper here as well; use optionalReal where a missing value must stay
    // distinguishable from a number.
    return asDouble(value(key));
}

std::optional<double> ServiceJsonReader::optionalReal(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    return asDouble(v);
}

std::int64_t ServiceJsonReader::money(std::string_view key) const {
    return asMinor(value(key));
}

std::optional<std::int64_t> ServiceJsonReader::optionalMoney(std::string_view key) const {
    const Json& v = value(key);
    if (v.is_null()) {
        // Keeps "no amount sent" apart from an amount of 0.
        return std::nullopt;
    }
    return asMinor(v);
}

std::int64_t ServiceJsonReader::currencyMoney(std::string_view key) const {
    return asCurrencyMinorFromApi(value(key));
}

std::optional<DateTime> ServiceJsonReader::date(std::string_view key) const {
    return asDate(value(key));
}

TextMap ServiceJsonReader::stringMap(std::string_view key) const {
    return asStringMap(value(key));
}

std::vector<std::string> ServiceJsonReader::stringList(std::string_view key) const {
    return asStringList(value(key));
}

JsonObject ServiceJsonReader::valueMap(std::string_view key) const {
    return JsonObject(asJsonMap(value(key)));
}

TextMap ServiceJsonReader::localizedName() const {
    return localizedNameFromJson(record_);
}

}  // namespace nelvo
