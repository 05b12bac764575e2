#pragma once

#include <QString>

#include <optional>
#include <string>

namespace nelvo {

// An amount in the drawer's money pattern "#,##0.00" for a formatting locale ("en", "ar"):
// grouped, two decimals, halves away from zero, no currency.
QString cashMoneyText(double amount, const std::string& formattingLocale);

// How a figure line reads: an em dash without a value; a signed figure puts "+" before a value
// above zero (a negative one keeps the pattern's own minus).
enum class CashFigureTone { normal, positive, negative };
struct CashFigure {
    QString text;
    CashFigureTone tone = CashFigureTone::normal;
};
CashFigure cashFigure(std::optional<double> value, bool isSigned, const std::string& formattingLocale);

}  // namespace nelvo
