/*
 * Turns stored sync values, enum states, probe results and times into text for the sync pages. The
 * functions hold no state: the language comes from the AppLocalizations passed in, for words and
 * for the locale of formatted dates alike. Strings are matched exactly, case included. The enum
 * lookups are switches with a return after them, so a value outside the enumerators still gives a
 * result. Times are converted to local time here, so callers pass them as they are.
 */
#include "features/sync/presentation/sync_labels.h"

#include "core/format/date_time_format.h"
#include "l10n/app_localizations.h"

namespace nelvo {

namespace {

// Takes the locale from the texts object, so dates follow the language of the words around them
// and not the system locale.
FormatContext formatContextOf(const AppLocalizations& texts) {
    FormatContext context;
    context.locale = NelvoLocale::parse(texts.localeName.toStdString());
    return context;
}

}  // namespace

QString syncModeLabel(const AppLocalizations& texts, const std::string& mode) {
    if (mode == "adaptive") {
        return texts.syncModeAdaptiveLabel();
    }
    if (mode == "automatic") {
        return texts.syncModeAutomaticLabel();
    }
    if (mode == "scheduled") {
        return texts.syncModeScheduledLabel();
    }
    if (mode == "manual") {
        return texts.syncModeManualLabel();
    }
    if (mode == "offline") {
        return texts.syncModeOfflineLabel();
    }
    return QString::fromStdString(mode);
}

// Only "automatic_core_only" has its own text; every other value, an empty one included, reads as
// automatic.
QString syncSessionModeLabel(const AppLocalizations& texts, const std::string& mode) {
    return mode == "automatic_core_only" ? texts.syncModeCoreOnlyLabel() : texts.syncModeAutomaticLabel();
}

QString syncTriggerLabel(const AppLocalizations& texts, const std::string& trigger) {
    const struct {
        const char* trigger;
        // A pointer to a member function: the table just names the getters, and only the one of
        // the matching row is called.
        QString (AppLocalizations::*label)() const;
    } known[] = {
        {"manual", &AppLocalizations::syncTriggerManual},
        {"retry", &AppLocalizations::syncTriggerRetry},
        {"launch", &AppLocalizations::syncTriggerLaunch},
        {"resume", &AppLocalizations::syncTriggerResume},
        {"reconnect", &AppLocalizations::syncTriggerReconnect},
        {"live", &AppLocalizations::syncTriggerLive},
        {"scheduled", &AppLocalizations::syncTriggerScheduled},
        {"scheduledHeavy", &AppLocalizations::syncTriggerScheduledHeavy},
    };
    for (const auto& entry : known) {
        // The std::string on the left makes this compare characters, not pointers. A trigger
        // without a row falls through to its stored text.
        if (trigger == entry.trigger) {
            return (texts.*entry.label)();
        }
    }
    return QString::fromStdString(trigger);
}

QString syncDomainLabel(const AppLocalizations& texts, const std::string& domain) {
    if (domain == "sale") {
        return texts.syncDomainSales();
    }
    if (domain == "document") {
        return texts.syncDocuments();
    }
    return QString::fromStdString(domain);
}

QString syncCircuitLabel(const AppLocalizations& texts, SyncCircuitState state) {
    switch (state) {
        case SyncCircuitState::open:
            return texts.syncCircuitOpen();
        case SyncCircuitState::halfOpen:
            return texts.syncCircuitHalfOpen();
        // Closed leaves the switch for the shared return, so a value outside the enumerators reads
        // as closed too.
        case SyncCircuitState::closed:
            break;
    }
    return texts.syncCircuitClosed();
}

// The count is used by the pending state alone. Without a default label, a compiler that checks
// enum switches can point here when a state is added; a value outside the list gives an empty
// string.
QString syncStateSubtitle(const AppLocalizations& texts, SyncDisplayState state, std::int64_t pending) {
    switch (state) {
        case SyncDisplayState::synced:
            return texts.syncEverythingUpToDate();
        case SyncDisplayState::syncing:
            return texts.syncSynccenterSyncing();
        case SyncDisplayState::pending:
            return texts.syncStatePendingSubtitle(pending);
        case SyncDisplayState::largeBacklog:
            return texts.syncStateLargeBacklogSubtitle();
        case SyncDisplayState::offline:
            return texts.syncStateOfflineSubtitle();
        case SyncDisplayState::paused:
            return texts.syncStatePausedSubtitle();
        case SyncDisplayState::degraded:
            return texts.syncStateDegradedSubtitle();
        case SyncDisplayState::retrying:
            return texts.syncStateRetryingSubtitle();
        case SyncDisplayState::partialFailure:
            return texts.syncStatePartialFailureSubtitle();
        case SyncDisplayState::failed:
            return texts.syncStateFailedSubtitle();
    }
    return {};
}

QString syncOfflineMessage(const AppLocalizations& texts, std::int64_t pending) {
    return pending == 0 ? texts.syncOfflineMessage() : texts.syncOfflineMessageWithPending(pending);
}

QString syncLastSyncedLabel(const AppLocalizations& texts, const std::optional<DateTime>& at) {
    // The colon and the blank are added here, so the translated label must not bring its own.
    return texts.syncLastSyncedLabel() + QStringLiteral(": ") +
           (at ? syncDateTimeText(texts, *at) : texts.commonNotSyncedYet());
}

// The order matters: a missing probe first, then an unreachable server, and only then the health
// of an answer. A reachable but unhealthy answer with status 503 gets to the last return and shows
// 503; a missing latency or status code shows as 0.
QString syncServerLabel(const AppLocalizations& texts, const std::optional<ApiHealth>& health) {
    if (!health) {
        return QStringLiteral("—");
    }
    if (!health->reachable) {
        return texts.syncDiagnosticsServerUnreachable();
    }
    if (health->isHealthy()) {
        return texts.syncDiagnosticsServerOk(health->latencyMs.value_or(0));
    }
    return texts.syncDiagnosticsServerError(health->statusCode.value_or(0));
}

QString syncDateTimeText(const AppLocalizations& texts, const DateTime& at) {
    return formatDateTime(formatContextOf(texts), at.toLocal(), true);
}

QString syncDateTimeWithSecondsText(const AppLocalizations& texts, const DateTime& at) {
    return formatDateTimeWithSeconds(formatContextOf(texts), at.toLocal());
}

QString syncPauseEndText(const DateTime& until) {
    // The ISO form of the local reading, with a blank for the "T".
    QString text = QString::fromStdString(until.toLocal().toIso8601String());
    // The date "2025-03-01" fills positions 0 to 9, so the "T" sits at position 10. This counts on
    // a four-digit year.
    text.replace(10, 1, QLatin1Char(' '));
    return text;
}

}  // namespace nelvo
