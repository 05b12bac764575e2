/*
 * Turns the editor's numbers and amounts into field text and field text back into values. Writers
 * come in pairs that differ only in whether none shows as a zero or as an empty field. Decimal
 * readers all go through parsePlainDecimal, and differ in what they return for text it can't read.
 */
#include "features/products/domain/product_editor_text.h"

#include "core/json/json_text.h"
#include "core/money/money_minor.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <charconv>

namespace nelvo::product_editor {

std::optional<std::string> trimOrNull(std::string_view text) {
    const std::string_view trimmed = trimUnicodeWhitespace(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

std::optional<std::string> normalizedId(const std::optional<std::string>& id) {
    return id ? trimOrNull(*id) : std::nullopt;
}

std::string moneyTextFromMinor(std::int64_t minor) {
    return MoneyMinor(minor).toDecimalString();
}

std::string moneyText(std::optional<std::int64_t> minor) {
    return moneyTextFromMinor(minor.value_or(0));
}

std::string optionalMoneyText(std::optional<std::int64_t> minor) {
    return minor ? moneyTextFromMinor(*minor) : std::string();
}

std::string numText(std::optional<double> value) {
    return value ? formatDouble(*value) : std::string("0");
}

std::string optionalNumText(std::optional<double> value) {
    return value ? formatDouble(*value) : std::string();
}

// Blank, unreadable and a typed "0" all give 0 here; use nullableDoubleValue where the difference
// matters.
double doubleValue(std::string_view text) {
    return parsePlainDecimal(text).value_or(0);
}

std::optional<double> nullableDoubleValue(std::string_view text) {
    if (trimUnicodeWhitespace(text).empty()) {
        return std::nullopt;
    }
    return parsePlainDecimal(text);
}

std::optional<int> parseWholeNumber(std::string_view text) {
    std::string_view trimmed = trimUnicodeWhitespace(text);
    // std::from_chars accepts a leading minus but no plus, so "+5" needs its sign removed to give
    // 5.
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and "1.0" at the point, so both give
    // none. A number too large for int sets the error and gives none too.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parsePlainDecimal(std::string_view text) {
    return parseFiniteNumericText(text);
}

}  // namespace nelvo::product_editor
