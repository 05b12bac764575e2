/*
 * Turns members of parsed JSON answers into plain C++ values, in a tolerant and a strict manner. A
 * keyed reader first looks its member up, then hands the value to a converter such as textForm,
 * real, integer or readableMinor, which settles the kinds it accepts. Tolerant readers answer an
 * unexpected kind with a default or nothing, while the insisting ones go through throwWrongKind,
 * which raises JsonDecodeError. No state changes between calls: the two static values, an empty
 * object and a null, only serve as targets for returned references. Other returned references and
 * pointers lead into the caller's JSON, which must outlive them.
 */
#include "core/json/json_api_read.h"
#include "core/json/json_api_rules.h"

#include "core/json/json_text.h"
#include "core/money/money_minor.h"
#include "core/text/lower_cased_text.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nelvo::json_api {

namespace {

const Json& emptyObject() {
    // Static because objectOrEmpty returns a reference to it; a local object would be gone by the
    // time the caller reads it.
    static const Json empty = Json::object();
    return empty;
}

// The key travels apart from the message, so strict::recordList can catch the error and put the
// list position in front. Being noreturn, it may also end a function that has a result, as in
// optionalWholeNumber.
[[noreturn]] void throwWrongKind(std::string_view key, std::string_view wanted, const Json& found) {
    throw JsonDecodeError(std::string(key),
                          "must be " + std::string(wanted) + ", found " + std::string(jsonKindName(found)));
}

// A JSON number truncated toward zero; one that is not finite or does not fit gives 0.
std::int64_t truncatedNumber(const Json& number) {
    if (number.is_number_integer()) {
        return number.get<std::int64_t>();
    }
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(INT64_MAX) ? 0 : static_cast<std::int64_t>(value);
    }
    const double truncated = std::trunc(number.get<double>());
    // The bounds are 2^63 and -2^63. INT64_MAX has no exact double, so the upper test is >= 2^63,
    // while -2^63 is itself a valid result and passes. Casting a double outside this range would
    // be undefined behaviour, hence the test comes before the cast.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 ||
        truncated < -9223372036854775808.0) {
        return 0;
    }
    return static_cast<std::int64_t>(truncated);
}

}  // namespace

std::string textForm(const Json& value) {
    return jsonValueText(value);
}

std::string text(const Json& object, std::string_view key, std::string_view defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? textForm(*member) : std::string(defaultValue);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return textForm(*member);
}

std::optional<std::string> trimmedText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::string form = textForm(value);
    // The trimmed view points into `form`, so the text form must be a named local that lives until
    // the copy is returned.
    const std::string_view trimmed = trimUnicodeWhitespace(form);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

std::optional<std::string> trimmedText(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member ? trimmedText(*member) : std::nullopt;
}

bool flagDefaultOn(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    // Only a stored false turns the flag off: a missing member, null, 0 and the text "false" all
    // leave it on.
    return !(member && member->is_boolean() && !member->get<bool>());
}

bool flagDefaultOff(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member && member->is_boolean() && member->get<bool>();
}

// Accepts more spellings than the two flag readers above: the number 2 and the text "YES" give
// true, while the texts "on" and "2" give false, since a text must match one of three words.
bool flagFromWord(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (member == nullptr) {
        return false;
    }
    if (member->is_boolean()) {
        return member->get<bool>();
    }
    if (member->is_number()) {
        return member->get<double>() != 0;
    }
    const std::string word = lowerCasedText(textForm(*member));
    return word == "true" || word == "1" || word == "yes";
}

double real(const Json& value, double fallback) {
    if (value.is_number()) {
        // An overflowing literal ("1e999") parses to an infinity; no caller can do sums with it.
        const double number = value.get<double>();
        return std::isfinite(number) ? number : fallback;
    }
    // These kinds are turned away before the text form is taken, so in practice only texts reach
    // the numeric parser.
    if (value.is_null() || value.is_boolean() || value.is_array() || value.is_object()) {
        return fallback;
    }
    return parseFiniteNumericText(textForm(value)).value_or(fallback);
}

std::optional<double> optionalReal(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    // A member that is there but unreadable, such as "abc", gives 0 and not nothing; nothing means
    // only that there was no value.
    return real(*member);
}

std::optional<DateTime> date(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return DateTime::tryParse(textForm(value));
}

std::optional<DateTime> date(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    return member ? date(*member) : std::nullopt;
}

std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    if (member->is_number()) {
        return truncatedNumber(*member);
    }
    throwWrongKind(key, "a number", *member);
}

std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue) {
    // The default stands in for a missing or null member only; a member of the wrong kind still
    // throws.
    return optionalWholeNumber(object, key).value_or(defaultValue);
}

const Json& objectOrEmpty(const Json& value) {
    // Hands back a reference to the argument itself when it is an object, so a temporary must not
    // be passed if the result is kept.
    return value.is_object() ? value : emptyObject();
}

std::vector<Json> nonEmptyObjects(const Json& value) {
    std::vector<Json> objects;
    if (!value.is_array()) {
        return objects;
    }
    for (const Json& element : value) {
        if (element.is_object() && !element.empty()) {
            // Each object is copied, so the list stays valid after the source JSON is gone.
            objects.push_back(element);
        }
    }
    return objects;
}

namespace {

std::vector<std::string> textForms(const Json& value, bool keepNulls) {
    std::vector<std::string> texts;
    if (!value.is_array()) {
        return texts;
    }
    texts.reserve(value.size());
    for (const Json& element : value) {
        // With keepNulls the result lines up index by index with the array: ["a", null, 3] gives
        // "a", "null", "3"; without it, "a", "3".
        if (keepNulls || !element.is_null()) {
            texts.push_back(textForm(element));
        }
    }
    return texts;
}

}  // namespace

std::vector<std::string> textList(const Json& value) {
    return textForms(value, true);
}

std::vector<std::string> textListWithoutNulls(const Json& value) {
    return textForms(value, false);
}

const Json* objectOrNone(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    // None passes through as a null pointer, so callers must test the result before using it.
    if (member && !member->is_object()) {
        throwWrongKind(key, "an object", *member);
    }
    return member;
}

const Json* arrayOrNone(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (member && !member->is_array()) {
        throwWrongKind(key, "an array", *member);
    }
    return member;
}

std::optional<std::string> textOrNone(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    if (!member->is_string()) {
        throwWrongKind(key, "text", *member);
    }
    return member->get<std::string>();
}

std::optional<std::int64_t> integer(const Json& value) {
    if (value.is_number()) {
        // Range is checked here, ahead of truncatedNumber, so that a number that does not fit
        // gives nothing and cannot be mistaken for a real 0. A fraction is fine: 9.9 gives 9.
        if (value.is_number_float()) {
            const double truncated = std::trunc(value.get<double>());
            if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 ||
                truncated < -9223372036854775808.0) {
                return std::nullopt;
            }
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            return std::nullopt;
        }
        return truncatedNumber(value);
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string_view digits = trimUnicodeWhitespace(value.get_ref<const std::string&>());
    std::int64_t parsed = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // from_chars takes no "+"; a "+" followed by another sign is no number.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') {
        // "+5" is parsed as "5". "+-5" keeps its plus and is refused by from_chars; "++5" loses
        // one plus and is refused for the other.
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, parsed);
    // from_chars stops at the first character it cannot use, so the whole text counts only if it
    // stopped at the end: "12.0" stops at the point and gives nothing. A value beyond 64 bits
    // comes back as an error, also giving nothing.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return parsed;
}

std::int64_t integerOrZero(const Json& value) {
    return integer(value).value_or(0);
}

std::int64_t integerOrZero(const Json& object, std::string_view key) {
    return integerOrZero(member(object, key));
}

const Json& member(const Json& object, std::string_view key) {
    // A default-built Json is null, so a missing member and a member holding null look the same to
    // the caller, and the reference stays valid after the return.
    static const Json none;
    const Json* value = object.is_object() ? findJsonMember(object, key) : nullptr;
    return value != nullptr ? *value : none;
}

const Json& objectMember(const Json& object, std::string_view key) {
    // Safe to chain by reference, since member returns either part of `object` or a static null,
    // never a temporary.
    return objectOrEmpty(member(object, key));
}

double realOrZero(const Json& object, std::string_view key) {
    return real(member(object, key), 0.0);
}

namespace {

// A major-unit amount in minor units. One with no minor amount (not finite, or beyond 64 bits of
// minor units) is unreadable rather than a saturated price.
std::optional<std::int64_t> minorOfMajor(double major) {
    // The scaled value serves only the range test; the conversion itself starts again from
    // `major`. For example 12.5 scales to 1250 and passes, while 1e17 scales to 1e19, above 2^63
    // (about 9.22e18), and gives nothing.
    const double scaled = major * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return MoneyMinor::fromDouble(major).amountMinor();
}

}  // namespace

std::optional<std::int64_t> readableMinor(const Json& value) {
    // Stays empty for null, booleans, arrays and objects, so those give nothing instead of an
    // amount of 0.
    std::optional<double> major;
    if (value.is_number()) {
        major = value.get<double>();
    } else if (value.is_string()) {
        major = parseFiniteNumericText(value.get_ref<const std::string&>());
    }
    return major ? minorOfMajor(*major) : std::nullopt;
}

std::int64_t minorOrZero(const Json& value) {
    return readableMinor(value).value_or(0);
}

std::int64_t minorWithDecimalComma(const Json& value) {
    if (value.is_number()) {
        // Numbers share the range test of readableMinor; only texts take the decimal parser, where
        // the comma matters.
        return minorOfMajor(value.get<double>()).value_or(0);
    }
    if (!value.is_string()) {
        return 0;
    }
    const std::optional<MoneyMinor> parsed = MoneyMinor::tryParseDecimal(value.get_ref<const std::string&>());
    return parsed ? parsed->amountMinor() : 0;
}

namespace strict {

namespace {

const Json* present(const Json& object, std::string_view key) {
    // An answer that is not an object counts as having no members, so the strict readers using
    // this give their defaults for it; they throw only over a member of the wrong kind.
    return object.is_object() ? presentJsonMember(object, key) : nullptr;
}

}  // namespace

bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* value = present(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_boolean()) {
        throwWrongKind(key, "a boolean", *value);
    }
    return value->get<bool>();
}

std::optional<double> optionalNumber(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        throwWrongKind(key, "a number", *value);
    }
    // Integers are accepted too and become doubles, so whole numbers beyond 2^53 may lose their
    // last digits.
    return value->get<double>();
}

double number(const Json& object, std::string_view key) {
    return optionalNumber(object, key).value_or(0.0);
}

std::int64_t integer(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    if (!value) {
        return 0;
    }
    // A real is refused even when whole: 2.0 throws, where json_api::integer would give 2. The
    // second test refuses unsigned values above INT64_MAX, which the signed result cannot hold.
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))) {
        throwWrongKind(key, "a whole number", *value);
    }
    return value->get<std::int64_t>();
}

std::string text(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* value = present(object, key);
    if (!value) {
        return std::string(fallback);
    }
    if (!value->is_string()) {
        throwWrongKind(key, "text", *value);
    }
    return value->get<std::string>();
}

std::optional<DateTime> date(const Json& object, std::string_view key) {
    // Kind and content are treated differently: a number here throws from textOrNone, while a text
    // that is no date gives nothing.
    const std::optional<std::string> value = textOrNone(object, key);
    return value ? DateTime::tryParse(*value) : std::nullopt;
}

}  // namespace strict

}  // namespace nelvo::json_api
