/*
 * Turns the string codes of stock-take records into words, tones and icons, and formats the
 * durations, percentages and sizes shown beside them. Codes are compared exactly, case included,
 * and each mapping ends in a fallback, so an unknown code still gives something to show: labels
 * pass through underscoresAsBlanks, tones and icons take a default. Event icons borrow from
 * countActionIcon where an action matches the event. The functions keep no state, so they can be
 * called in any order.
 */
#include "features/operations/presentation/components/counting/inventory_count_labels.h"

#include "l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace nelvo {

// The fallback for codes without a translation: "on_hold" becomes "on hold". The result is neither
// translated nor capitalised, and an empty text stays empty.
QString underscoresAsBlanks(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString sessionStatusLabel(const AppLocalizations& t, const std::string& status) {
    if (status == "draft")
        return t.commonDraft();
    if (status == "active")
        return t.commonActive();
    if (status == "paused")
        return t.inventoryCountStatusPaused();
    if (status == "completed")
        return t.inventoryCountStatusCompleted();
    if (status == "pending_review")
        return t.inventoryCountStatusPendingReview();
    if (status == "approved")
        return t.inventoryCountStatusApproved();
    if (status == "rejected")
        return t.inventoryCountStatusRejected();
    if (status == "cancelled")
        return t.inventoryCountStatusCancelled();
    return underscoresAsBlanks(status);
}

// Completed and pending_review share violet, so the label has to tell them apart. Codes not listed
// here, draft among them, come out slate.
OperationsTone sessionStatusTone(const std::string& status) {
    if (status == "active")
        return OperationsTone::blue;
    if (status == "paused")
        return OperationsTone::amber;
    if (status == "completed" || status == "pending_review")
        return OperationsTone::violet;
    if (status == "approved")
        return OperationsTone::teal;
    if (status == "cancelled")
        return OperationsTone::red;
    return OperationsTone::slate;
}

QString scopeTypeLabel(const AppLocalizations& t, const std::string& scopeType) {
    if (scopeType == "full")
        return t.inventoryCountScopeFull();
    if (scopeType == "partial")
        return t.inventoryCountScopePartial();
    return underscoresAsBlanks(scopeType);
}

QString lineStateLabel(const AppLocalizations& t, const std::string& state) {
    if (state == "pending")
        return t.inventoryCountPending();
    if (state == "matched")
        return t.inventoryCountMatched();
    if (state == "shortage")
        return t.inventoryCountShortage();
    if (state == "overstock")
        return t.inventoryCountOverstock();
    return underscoresAsBlanks(state);
}

// Pending has no branch of its own: a line that is not yet counted takes the same slate as an
// unknown state.
OperationsTone lineStateTone(const std::string& state) {
    if (state == "matched")
        return OperationsTone::teal;
    if (state == "shortage")
        return OperationsTone::amber;
    if (state == "overstock")
        return OperationsTone::violet;
    return OperationsTone::slate;
}

// The fallback here is blue, not the slate of the other tone functions, so an alert with an
// unlisted severity still shows in colour.
OperationsTone alertSeverityTone(const std::string& severity) {
    if (severity == "critical")
        return OperationsTone::red;
    if (severity == "high")
        return OperationsTone::orange;
    if (severity == "warning")
        return OperationsTone::amber;
    return OperationsTone::blue;
}

// Reads just the event's type. A type added by the service shows up as its code with blanks until
// it gets a branch and a text here.
QString eventLabel(const AppLocalizations& t, const InventoryCountEventRecord& event) {
    const std::string& type = event.eventType;
    if (type == "session_created")
        return t.inventoryCountEventSessionCreated();
    if (type == "session_started")
        return t.inventoryCountEventSessionStarted();
    if (type == "session_resumed")
        return t.inventoryCountEventSessionResumed();
    if (type == "session_paused")
        return t.inventoryCountEventSessionPaused();
    if (type == "session_completed")
        return t.inventoryCountEventSessionCompleted();
    if (type == "session_approved")
        return t.inventoryCountEventSessionApproved();
    if (type == "scan_matched")
        return t.inventoryCountEventScanMatched();
    if (type == "scan_not_found")
        return t.inventoryCountEventScanNotFound();
    if (type == "scan_ambiguous")
        return t.inventoryCountEventScanAmbiguous();
    if (type == "count_updated")
        return t.inventoryCountEventCountUpdated();
    return underscoresAsBlanks(type);
}

// The switch has no default label, so a compiler that checks enum switches can warn when a new
// action has no icon. The return after it covers values outside the enumerators and gives the
// function a result on every path.
NelvoIconName countActionIcon(CountSessionAction action) {
    switch (action) {
        case CountSessionAction::start:
        case CountSessionAction::resume:
            return NelvoIconName::play;
        case CountSessionAction::pause:
            return NelvoIconName::pause;
        case CountSessionAction::complete:
            return NelvoIconName::checkCircle;
        case CountSessionAction::approve:
            return NelvoIconName::approval;
        case CountSessionAction::reject:
        case CountSessionAction::cancel:
            return NelvoIconName::close;
        case CountSessionAction::viewReport:
            return NelvoIconName::receipt;
    }
    return NelvoIconName::circle;
}

NelvoIconName eventIcon(const std::string& type) {
    if (type == "session_created")
        return kCountCreateIcon;
    // Both types use the resume action, and start would give the same play icon, so changing that
    // icon in countActionIcon changes the events too.
    if (type == "session_started" || type == "session_resumed")
        return countActionIcon(CountSessionAction::resume);
    if (type == "session_paused")
        return countActionIcon(CountSessionAction::pause);
    if (type == "session_completed")
        return countActionIcon(CountSessionAction::complete);
    if (type == "session_approved")
        return countActionIcon(CountSessionAction::approve);
    if (type == "scan_matched")
        return kCountFastScanIcon;
    if (type == "scan_not_found" || type == "scan_ambiguous")
        return NelvoIconName::warning;
    if (type == "count_updated")
        return NelvoIconName::edit;
    return kCountNoActivityIcon;
}

// Seconds are cut off, not rounded: 59 gives "0m" and 5400 gives "1h 30m". A full hour keeps its
// minutes, so 3600 gives "1h 0m". Hours are not split into days, so 90000 reads "25h 0m".
QString formatDuration(std::int64_t seconds) {
    if (seconds <= 0) {
        return QStringLiteral("0m");
    }
    const std::int64_t hours = seconds / 3600;
    // The remainder drops the minutes already counted as hours: 5400 seconds are 90 minutes, which
    // leaves 30 beside the one hour.
    const std::int64_t minutes = (seconds / 60) % 60;
    if (hours == 0) {
        return QStringLiteral("%1m").arg(minutes);
    }
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

// The widest threshold must be tested first, since a window of 1500 also passes the later tests.
// The amount taken off grows by 24 with each column from two to four: 760 gives (760 - 72) / 2 =
// 344 and 1500 gives (1500 - 120) / 4 = 345.
double metricCardWidth(int windowWidth) {
    const double w = windowWidth;
    if (windowWidth >= 1500)
        return (w - 120) / 4;
    if (windowWidth >= 1100)
        return (w - 96) / 3;
    if (windowWidth >= 760)
        return (w - 72) / 2;
    return w - 40;
}

QString wholePercentText(double percentage) {
    // Casting the rounded value to an integer avoids exponent notation and a minus sign on zero:
    // -0.4 rounds to negative zero and prints "0%", while 99.5 prints "100%".
    return QString::number(static_cast<long long>(std::round(percentage))) + QLatin1Char('%');
}

double barFill(double value, double fullAt) {
    // Written as a negated comparison so that NaN is caught along with zero and negatives, before
    // the division.
    if (!(fullAt > 0)) {
        return 0;
    }
    // 30 against 40 fills 0.75; 50 against 40 would be 1.25 and is held at 1, and a negative value
    // is held at 0.
    return std::clamp(value / fullAt, 0.0, 1.0);
}

}  // namespace nelvo
