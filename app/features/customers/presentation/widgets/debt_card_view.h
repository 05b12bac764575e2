#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/debt_rules.h"

#include <QString>

#include <array>
#include <optional>

namespace nelvo {

class AppLocalizations;

// What one card of the debt page shows, worked out before it is painted. A tone absent is the
// theme's plain text.
struct DebtCardView {
    struct Tile {
        QString label;
        QString value;
        std::optional<DebtTone> tone;
    };
    struct Utilization {
        double fraction = 0;  // 0..1, how much of the bar is filled
        DebtTone tone = DebtTone::success;
        QString percent;
    };

    // The avatar's and the status badge's colour.
    DebtTone tone = DebtTone::success;
    bool overdue = false;
    QString initial;
    QString name;
    QString badge;
    QString codeAndPhone;
    // Debt, prepaid and net balance.
    std::array<Tile, 3> tiles{};
    // Only with a credit limit.
    std::optional<Utilization> utilization;
    // Only with a due date; `overdueNote` beside it while it is overdue.
    std::optional<QString> due;
    std::optional<QString> overdueNote;
    // Only with credit days.
    std::optional<QString> creditDays;
    QString payLabel;
};

DebtCardView debtCardView(const AppLocalizations& texts, const FormatContext& format,
                          const PosCustomer& customer, bool overdue);

}  // namespace nelvo
