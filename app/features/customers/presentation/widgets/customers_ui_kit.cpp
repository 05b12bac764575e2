/*
 * Shared formatting, colours and card painting for the customer and debt widgets. Debt ages and
 * risk levels are mapped to tones where possible, and debtToneColor looks the tone up in the
 * current theme at the time of the call. A widget that stores a returned colour therefore has to
 * ask again after a theme change.
 */
#include "features/customers/presentation/widgets/customers_ui_kit.h"

#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QDialog>
#include <QPainter>

#include <algorithm>

namespace nelvo {

FormatContext customersFormat(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

QString customersMoney(const FormatContext& format, std::int64_t minor) {
    // Divides as double to keep the cents: 12345 becomes 123.45.
    return formatMoney(format, double(minor) / 100.0);
}

QColor debtToneColor(DebtTone tone) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // There is no default case, so compilers that check enum switches can report a tone added
    // later; the return below serves values outside the enum.
    switch (tone) {
        case DebtTone::success:
            return QColor::fromRgba(tokens.success);
        case DebtTone::warning:
            return QColor::fromRgba(tokens.warning);
        case DebtTone::danger:
            return QColor::fromRgba(tokens.danger);
    }
    return QColor::fromRgba(tokens.textSecondary);
}

QColor debtAgingColor(DebtAgingBucket bucket) {
    switch (bucket) {
        case DebtAgingBucket::current:
            return debtToneColor(DebtTone::success);
        case DebtAgingBucket::days1to30:
            return debtToneColor(DebtTone::warning);
        case DebtAgingBucket::days31to60:
            // This colour and the dark red below are fixed and stay the same in light and dark
            // themes.
            return QColor(0xEA, 0x58, 0x0C);
        case DebtAgingBucket::days61to90:
            return debtToneColor(DebtTone::danger);
        case DebtAgingBucket::days90plus:
            return QColor(0x8B, 0x1A, 0x1A);
    }
    return debtToneColor(DebtTone::success);
}

QColor debtRiskColor(DebtRiskLevel level) {
    switch (level) {
        case DebtRiskLevel::low:
            return debtToneColor(DebtTone::success);
        case DebtRiskLevel::medium:
            return debtToneColor(DebtTone::warning);
        case DebtRiskLevel::high:
            return debtToneColor(DebtTone::danger);
        case DebtRiskLevel::noLimit:
            // Having no limit is not a degree of risk, so it gets a neutral slate instead of a
            // tone.
            return QColor(0x64, 0x74, 0x8B);
    }
    return QColor(0x64, 0x74, 0x8B);
}

QColor customersNeutralText() {
    return QColor::fromRgba(NelvoTheme::current().tokens.textPrimary);
}

QString customerInitial(const std::string& name) {
    const QString text = QString::fromStdString(name);
    return text.isEmpty() ? QStringLiteral("?") : text.left(1).toUpper();
}

void paintCustomersCard(QPainter& painter, const QRect& rect, const QColor& border, qreal width) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // A default-constructed QColor is invalid, which is how the omitted `border` argument selects
    // the theme's border.
    paintCard(painter, rect,
              CardLook{QColor::fromRgba(tokens.surface),
                       border.isValid() ? border : QColor::fromRgba(tokens.border), 14, width});
}

}  // namespace nelvo
