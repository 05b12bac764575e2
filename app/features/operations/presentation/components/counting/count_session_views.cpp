/*
 * Turns session and event records into plain view structs holding finished texts, tones and icons,
 * so widgets drawing them need neither the records nor the translations. Header and event views
 * are filled field by field, and a value that is not known leaves its text empty. Action buttons
 * take two steps: the session rules pick which actions exist and in what order, then a local
 * lookup dresses each one and the busy flag settles whether it can be pressed.
 */
#include "features/operations/presentation/components/counting/count_session_views.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "l10n/app_localizations.h"

#include <QStringList>

namespace nelvo {

CountSessionHeaderView countSessionHeaderView(const InventoryCountSessionRecord& session,
                                              const AppLocalizations& texts) {
    CountSessionHeaderView view;
    view.name = QString::fromStdString(session.name);
    view.number = QString::fromStdString(session.sessionNumber);
    view.statusLabel = sessionStatusLabel(texts, session.status);
    view.tone = sessionStatusTone(session.status);
    view.progressText = wholePercentText(session.progressPercentage);
    // The same percentage feeds the text above and the bar here, so the two cannot drift apart.
    view.progressFill = barFill(session.progressPercentage, 100);
    view.accuracyText = wholePercentText(session.accuracyPercentage);
    view.discrepanciesText = QString::number(session.discrepancyLines);
    view.durationText = formatDuration(session.durationSeconds);
    return view;
}

CountEventRowView countEventRowView(const InventoryCountEventRecord& event, const AppLocalizations& texts,
                                    const FormatContext& format) {
    CountEventRowView view;
    view.icon = eventIcon(event.eventType);
    view.label = eventLabel(texts, event);
    QStringList meta;
    // The name may be absent or present but blank. Both are skipped, since an empty entry in the
    // list would leave a stray " · " in front of the time.
    if (event.actorName && !event.actorName->empty()) {
        meta << QString::fromStdString(*event.actorName);
    }
    if (event.occurredAt) {
        meta << formatDateTime(format, event.occurredAt);
    }
    view.meta = meta.join(QStringLiteral(" · "));
    // A zero delta leaves the text empty rather than showing "0", which is how a row tells that
    // nothing moved.
    if (event.quantityDelta != 0) {
        view.quantity = formatQuantity(format, event.quantityDelta);
    }
    return view;
}

namespace {

// Every action sets its text and name here. Only approve and cancel set a variant; the others keep
// the struct's default, secondary. The enabled flag is left to the caller, because this lookup
// knows nothing of a running change.
CountActionButtonView actionLook(CountSessionAction action, const AppLocalizations& t) {
    CountActionButtonView view;
    view.action = action;
    view.icon = countActionIcon(action);
    switch (action) {
        case CountSessionAction::start:
            view.text = t.inventoryCountStartSession();
            view.name = QStringLiteral("start");
            break;
        case CountSessionAction::pause:
            view.text = t.inventoryCountPauseSession();
            view.name = QStringLiteral("pause");
            break;
        case CountSessionAction::resume:
            view.text = t.inventoryCountResumeSession();
            view.name = QStringLiteral("resume");
            break;
        case CountSessionAction::complete:
            view.text = t.inventoryCountCompleteSession();
            view.name = QStringLiteral("complete");
            break;
        case CountSessionAction::approve:
            view.text = t.inventoryCountApproveAdjustments();
            view.name = QStringLiteral("approve");
            view.variant = NelvoButtonVariant::primary;
            break;
        case CountSessionAction::reject:
            view.text = t.inventoryCountRejectSession();
            view.name = QStringLiteral("reject");
            break;
        case CountSessionAction::cancel:
            view.text = t.inventoryCountCancelSession();
            view.name = QStringLiteral("cancel");
            view.variant = NelvoButtonVariant::ghost;
            break;
        case CountSessionAction::viewReport:
            view.text = t.inventoryCountViewReport();
            view.name = QStringLiteral("report");
            break;
    }
    return view;
}

}  // namespace

std::vector<CountActionButtonView> countActionButtons(bool canManage,
                                                      const InventoryCountSessionRecord& session, bool busy,
                                                      const AppLocalizations& texts) {
    std::vector<CountActionButtonView> buttons;
    for (const CountSessionAction action :
         countSessionActions(canManage, session.status, session.remainingLines)) {
        CountActionButtonView view = actionLook(action, texts);
        // While busy, a list of pause and report gives pause disabled and report enabled; no
        // button is dropped, so the row keeps its shape.
        view.enabled = action == CountSessionAction::viewReport || !busy;
        buttons.push_back(std::move(view));
    }
    return buttons;
}

}  // namespace nelvo
