#pragma once

#include "design_system/controls/nelvo_button_style.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "features/operations/presentation/components/operations_page_kit.h"

#include <QString>

#include <vector>

namespace nelvo {

class AppLocalizations;
struct FormatContext;

// What the session page's header card shows of a session.
struct CountSessionHeaderView {
    QString name;
    QString number;
    QString statusLabel;
    OperationsTone tone = OperationsTone::slate;
    QString progressText;
    // The share of the progress bar filled, 0..1.
    double progressFill = 0;
    QString accuracyText;
    QString discrepanciesText;
    QString durationText;

    bool operator==(const CountSessionHeaderView&) const = default;
};

CountSessionHeaderView countSessionHeaderView(const InventoryCountSessionRecord& session,
                                              const AppLocalizations& texts);

// One row of the session's recent activity.
struct CountEventRowView {
    NelvoIconName icon = NelvoIconName::inbox;
    QString label;
    // Who and when, as far as known, joined by " · "; empty when neither is.
    QString meta;
    // The quantity the event moved; empty when it moved none.
    QString quantity;

    bool operator==(const CountEventRowView&) const = default;
};

CountEventRowView countEventRowView(const InventoryCountEventRecord& event, const AppLocalizations& texts,
                                    const FormatContext& format);

// One button of the session's actions.
struct CountActionButtonView {
    CountSessionAction action = CountSessionAction::viewReport;
    QString text;
    // The end of the button's object name, "countAction_<name>".
    QString name;
    NelvoButtonVariant variant = NelvoButtonVariant::secondary;
    NelvoIconName icon = NelvoIconName::receipt;
    bool enabled = true;

    bool operator==(const CountActionButtonView&) const = default;
};

// The buttons of the actions the session allows, in order; while a change is under way only the
// report stays enabled.
std::vector<CountActionButtonView> countActionButtons(bool canManage,
                                                      const InventoryCountSessionRecord& session, bool busy,
                                                      const AppLocalizations& texts);

}  // namespace nelvo
