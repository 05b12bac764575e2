#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the product editor writes numbers and money into its text fields and reads them back. Money
// always has two decimals here, whatever the store's currency. The fields keep what was typed in
// the plain form (readTypedNumber reads the language's marks), so only that form is read here.
namespace nelvo::product_editor {

// The trimmed text, or none when nothing is left. Other features use it for their own fields.
std::optional<std::string> trimOrNull(std::string_view text);
// trimOrNull of an id; none stays none.
std::optional<std::string> normalizedId(const std::optional<std::string>& id);

// Minor units as major-unit text with two decimals (1250 gives "12.50"). Other features use it.
std::string moneyTextFromMinor(std::int64_t minor);
// None counts as 0.
std::string moneyText(std::optional<std::int64_t> minor);
// None gives an empty text.
std::string optionalMoneyText(std::optional<std::int64_t> minor);
// The shortest text of the number, whole values with ".0" (12 gives "12.0"); none gives "0".
std::string numText(std::optional<double> value);
// None gives an empty text.
std::string optionalNumText(std::optional<double> value);

// parsePlainDecimal, 0 when none.
double doubleValue(std::string_view text);
// None for blank or unreadable text.
std::optional<double> nullableDoubleValue(std::string_view text);
// The trimmed text as a whole number ("03" gives 3); none when it is not one.
std::optional<int> parseWholeNumber(std::string_view text);
// The text in the plain form as a decimal number (parseFiniteNumericText): "1,5" and "1,234.50"
// are unreadable; none for them and for blank text.
std::optional<double> parsePlainDecimal(std::string_view text);

}  // namespace nelvo::product_editor
