/*
 * Turns one customer record and a ready-made overdue flag into the texts and tones a debt card
 * shows. Nothing is painted or stored here: the card delegate calls debtCardView for a row and
 * then paints the returned view. Parts that don't apply stay empty optionals, which the painting
 * code tests.
 */
#include "features/customers/presentation/widgets/debt_card_view.h"

#include "core/format/date_time_format.h"
#include "features/customers/presentation/controllers/customer_contact_text.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

// Zero and negative amounts give no tone, so those tiles fall back to the plain text colour.
std::optional<DebtTone> toneWhenPositive(std::int64_t minor, DebtTone tone) {
    return minor > 0 ? std::optional<DebtTone>(tone) : std::nullopt;
}

}  // namespace

DebtCardView debtCardView(const AppLocalizations& t, const FormatContext& format, const PosCustomer& c,
                          bool overdue) {
    DebtCardView view;
    view.overdue = overdue;
    // Overdue wins over the balance. The badge below tests the same cases, so colour and wording
    // must change together.
    view.tone =
        overdue ? DebtTone::danger : (c.debtBalanceMinor <= 0 ? DebtTone::success : DebtTone::warning);
    view.initial = customerInitial(c.name);
    view.name = QString::fromStdString(c.name);
    view.badge = overdue ? t.customersDebtmanagementOverdue()
                         : (c.debtBalanceMinor > 0 ? t.customersDebtmanagementInDebt2() : t.commonClear());
    view.codeAndPhone = customerCodeAndPhoneLine(c.customerCode, c.phone, u"  \u00b7  ");

    // The sign is put in front by hand and the amount formatted as a magnitude: -1250 becomes a
    // minus followed by the money text for 1250.
    const std::int64_t net = c.netBalanceMinor;
    const QString netText =
        (net < 0 ? QStringLiteral("-") : QString()) + customersMoney(format, net < 0 ? -net : net);
    view.tiles = {DebtCardView::Tile{t.customersDebt(), customersMoney(format, c.debtBalanceMinor),
                                     toneWhenPositive(c.debtBalanceMinor, DebtTone::danger)},
                  DebtCardView::Tile{t.checkoutPrepaid(), customersMoney(format, c.prepaidBalanceMinor),
                                     toneWhenPositive(c.prepaidBalanceMinor, DebtTone::success)},
                  DebtCardView::Tile{t.customersNetBalance(), netText,
                                     net < 0 ? std::optional<DebtTone>(DebtTone::danger)
                                             : toneWhenPositive(net, DebtTone::success)}};

    // cardHeight reserves the bar's strip on this same test; change both together.
    if (c.creditLimitMinor > 0) {
        const double u = debtCardUtilization(c);
        view.utilization = DebtCardView::Utilization{u, debtUtilizationTone(u),
                                                     QString::fromStdString(debtUtilizationPercentText(u))};
    }
    if (c.debtDueDate) {
        view.due = formatDateTime(format, c.debtDueDate, false);
        if (overdue) {
            view.overdueNote = t.customersDebtmanagementOverdue2();
        }
    }
    // Presence is tested, not the value, so 0 credit days still gets a line.
    if (c.creditDays) {
        view.creditDays = t.customersDebtmanagementValueDCredit(*c.creditDays);
    }
    view.payLabel = t.customersDebtmanagementRecordPayment2();
    return view;
}

}  // namespace nelvo
