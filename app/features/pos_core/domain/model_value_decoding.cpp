/*
 * Turns loosely typed service values into texts, numbers, amounts, dates and maps, giving a
 * neutral result where a value does not fit. Objects are reached through asJsonMap, which replaces
 * anything else by a shared empty object, so the map readers need no type check of their own.
 * Amounts that arrive as numbers pass through readableMinor, which checks the range before
 * MoneyMinor converts. The references and pointers handed out point into the caller's JSON or into
 * function statics, so the caller's document must outlive them.
 */
#include "features/pos_core/domain/model_value_decoding.h"

#include "core/json/json_api_read.h"
#include "core/money/money_minor.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <cmath>

namespace nelvo::model_decoding {
namespace {

// A major-unit amount in minor units. One with no minor amount (not finite, or beyond 64 bits of
// minor units) is unreadable rather than a saturated price.
std::optional<std::int64_t> readableMinor(double major) {
    // The product itself may overflow to infinity, so it is tested rather than the input. The
    // bound is 2^63, the first value past a signed 64-bit integer: 1e17 scales to 1e19 and is
    // refused, 12.5 scales to 1250 and passes.
    const double scaled = major * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return MoneyMinor::fromDouble(major).amountMinor();
}

std::int64_t minorOrZero(double major) {
    return readableMinor(major).value_or(0);
}

}  // namespace

const Json& nullJson() {
    static const Json null;
    return null;
}

std::string textForm(const Json& value) {
    return json_api::textForm(value);
}

std::optional<std::string> asTrimmedString(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    std::string_view trimmed;
    // Declared outside the branch because `trimmed` may view it until the copy at the end.
    std::string text;
    if (value.is_string()) {
        trimmed = trimUnicodeWhitespace(value.get_ref<const std::string&>());
    } else {
        text = textForm(value);
        trimmed = trimUnicodeWhitespace(text);
    }
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

const Json& asJsonMap(const Json& value) {
    static const Json empty = Json::object();
    return value.is_object() ? value : empty;
}

std::vector<const Json*> asJsonMapList(const Json& value) {
    std::vector<const Json*> maps;
    if (!value.is_array()) {
        return maps;
    }
    maps.reserve(value.size());
    for (const Json& element : value) {
        if (element.is_object() && !element.empty()) {
            maps.push_back(&element);
        }
    }
    return maps;
}

std::vector<std::string> asStringList(const Json& value) {
    std::vector<std::string> texts;
    if (!value.is_array()) {
        return texts;
    }
    texts.reserve(value.size());
    for (const Json& element : value) {
        texts.push_back(textForm(element));
    }
    return texts;
}

TextMap asStringMap(const Json& value) {
    TextMap map;
    const Json& object = asJsonMap(value);
    for (auto it = object.begin(); it != object.end(); ++it) {
        // textForm would print a null as "null", so it is caught first.
        map.set(it.key(), it->is_null() ? std::string() : textForm(*it));
    }
    return map;
}

double asDouble(const Json& value) {
    if (value.is_null() || value.is_boolean()) {
        return 0;
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? number : 0;
    }
    const std::optional<double> parsed =
        value.is_string() ? parseFiniteNumericText(value.get_ref<const std::string&>()) : std::nullopt;
    return parsed.value_or(0);
}

std::optional<std::int64_t> asReadableMinor(const Json& value) {
    std::optional<double> major;
    if (value.is_number()) {
        major = value.get<double>();
    } else if (value.is_string()) {
        // Lists, maps and booleans print as texts that are no numbers.
        major = parseFiniteNumericText(value.get_ref<const std::string&>());
    }
    // Zero and unreadable stay apart here: "0" gives 0, "abc" gives nothing; asMinor folds both
    // into 0.
    return major ? readableMinor(*major) : std::nullopt;
}

std::int64_t asMinor(const Json& value) {
    return asReadableMinor(value).value_or(0);
}

std::int64_t asCurrencyMinorFromApi(const Json& value) {
    if (value.is_null()) {
        return 0;
    }
    if (value.is_number()) {
        return minorOrZero(value.get<double>());
    }
    if (!value.is_string()) {
        return 0;
    }
    const std::optional<MoneyMinor> parsed = MoneyMinor::tryParseDecimal(value.get_ref<const std::string&>());
    return parsed ? parsed->amountMinor() : 0;
}

std::optional<DateTime> asDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return DateTime::tryParse(value.get_ref<const std::string&>());
    }
    return DateTime::tryParse(textForm(value));
}

TextMap localizedNameFromJson(const Json& record) {
    const Json& object = asJsonMap(record);
    const auto own = object.find("localized_name");
    TextMap names = asStringMap(own == object.end() ? nullJson() : *own);
    // An absent, mistyped or empty own map all end up empty here, so each falls through to the one
    // in the metadata. The two are not merged: a single entry in the own map is enough to hide the
    // other entirely.
    if (!names.empty()) {
        return names;
    }
    const auto metadata = object.find("metadata");
    if (metadata == object.end()) {
        return names;
    }
    const Json& inner = asJsonMap(*metadata);
    const auto nested = inner.find("localized_name");
    return asStringMap(nested == inner.end() ? nullJson() : *nested);
}

}  // namespace nelvo::model_decoding
