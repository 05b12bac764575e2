#pragma once

#include "core/format/format_context.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/analytics/domain/analytics_models.h"

#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

class AppLocalizations;

struct ReportRow {
    QString label;
    QString value;
    std::optional<QRgb> colour{};  // none: the primary text colour
};

struct ReportSection {
    QString title;
    QRgb colour = 0;
    NelvoIconName icon = NelvoIconName::receipt;
    std::vector<ReportRow> rows;
};

// The reports page's tables: sales, the trend (only with points), inventory, customer balances and
// purchasing. Amounts "#,##0.##" in the formatting locale, counts plain integers.
std::vector<ReportSection> reportSections(const AnalyticsSnapshot& snapshot, const FormatContext& format,
                                          const AppLocalizations& t);

// Period chips only in a window wider than 840 pixels.
inline bool reportsShowPeriodChips(int windowWidth) {
    return windowWidth > 840;
}

}  // namespace nelvo
