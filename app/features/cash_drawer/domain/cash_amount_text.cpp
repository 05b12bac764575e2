#include "features/cash_drawer/domain/cash_amount_text.h"

#include <QRegularExpression>

#include <cmath>

namespace nelvo {

std::optional<double> parseCashAmount(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            plain.append(c);
        }
    }
    const qsizetype lastComma = plain.lastIndexOf(u',');
    const qsizetype lastPoint = plain.lastIndexOf(u'.');
    if (lastComma >= 0 && lastComma > lastPoint) {
        // The comma is the decimal separator; points before it group thousands.
        plain.remove(u'.');
        plain.replace(u',', u'.');
    } else {
        plain.remove(u',');
    }
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(plain).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double amount = plain.toDouble(&ok);
    if (!ok || !std::isfinite(amount) || amount < 0) {
        return std::nullopt;
    }
    return amount;
}

}  // namespace nelvo
