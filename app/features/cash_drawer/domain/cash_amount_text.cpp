#include "features/cash_drawer/domain/cash_amount_text.h"

#include "core/format/typed_number.h"

#include <cmath>

namespace nelvo {

std::optional<double> parseCashAmount(const QString& text, const NumberSeparators& separators) {
    const std::optional<QString> plain = readTypedNumber(text, separators);
    if (!plain) {
        return std::nullopt;
    }
    bool ok = false;
    const double amount = plain->toDouble(&ok);
    if (!ok || !std::isfinite(amount) || amount < 0) {
        return std::nullopt;
    }
    return amount;
}

}  // namespace nelvo
