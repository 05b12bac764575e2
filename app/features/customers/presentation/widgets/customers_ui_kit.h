#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/debt_rules.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>

class QDialog;
class QPainter;
class QRect;
class QWidget;

namespace nelvo {

class ProviderContainer;

// The screen's language and the active store's currency, for money and dates.
FormatContext customersFormat(const QWidget* widget, ProviderContainer* container);
// Minor units of exponent 2 as money of the store's currency.
QString customersMoney(const FormatContext& format, std::int64_t minor);

QColor debtToneColor(DebtTone tone);
// Colours of the ageing buckets: success, warning, orange, danger, dark danger.
QColor debtAgingColor(DebtAgingBucket bucket);
QColor debtRiskColor(DebtRiskLevel level);
QColor customersNeutralText();

// The first character of a name in upper case, or "?".
QString customerInitial(const std::string& name);

// A rounded card in the surface colour with the border colour, or `border` when given.
void paintCustomersCard(QPainter& painter, const QRect& rect, const QColor& border = {}, qreal width = 1.0);

}  // namespace nelvo
