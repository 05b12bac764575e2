/*
 * Gives each sync display state its icon, label and colour, so that every view using it shows a
 * state alike. The state picks a colour role, and the role picks a colour from a scheme. Icon and
 * label are settled when the presentation is made, but the colour stays a function of the scheme.
 * A presentation that is kept therefore survives a theme change, while a language change needs a
 * new one.
 */
#include "features/sync/presentation/sync_status_presentation.h"

#include "design_system/icons/nelvo_icons.h"
#include "l10n/app_localizations.h"
#include "shell/shell_icons.h"

namespace nelvo {

namespace {

QIcon iconOf(SyncDisplayState state) {
    switch (state) {
        case SyncDisplayState::synced:
            return nelvoIcon(NelvoIconName::checkCircle);
        case SyncDisplayState::syncing:
            return nelvoIcon(NelvoIconName::sync);
        case SyncDisplayState::pending:
            return shellIcon(QStringLiteral("history"));
        // A large backlog and a partial failure share the warning icon, so only label and colour
        // can tell them apart.
        case SyncDisplayState::largeBacklog:
        case SyncDisplayState::partialFailure:
            return nelvoIcon(NelvoIconName::warning);
        case SyncDisplayState::offline:
            return shellIcon(QStringLiteral("wifi_off"));
        case SyncDisplayState::paused:
            return shellIcon(QStringLiteral("block"));
        case SyncDisplayState::degraded:
            return nelvoIcon(NelvoIconName::info);
        case SyncDisplayState::retrying:
            return nelvoIcon(NelvoIconName::refresh);
        case SyncDisplayState::failed:
            return nelvoIcon(NelvoIconName::error);
    }
    // Reached only by a value outside the enumerators; the icon is then a plain circle instead of
    // an empty one.
    return nelvoIcon(NelvoIconName::circle);
}

QString labelOf(const AppLocalizations& texts, SyncDisplayState state) {
    switch (state) {
        case SyncDisplayState::synced:
            return texts.syncStateSynced();
        case SyncDisplayState::syncing:
            return texts.syncStateSyncing();
        case SyncDisplayState::pending:
            return texts.syncStatePending();
        case SyncDisplayState::largeBacklog:
            return texts.syncStateLargeBacklog();
        case SyncDisplayState::offline:
            return texts.syncStateOffline();
        case SyncDisplayState::paused:
            return texts.syncStatePaused();
        case SyncDisplayState::degraded:
            return texts.syncStateDegraded();
        case SyncDisplayState::retrying:
            return texts.syncStateRetrying();
        case SyncDisplayState::partialFailure:
            return texts.syncStatePartialFailure();
        case SyncDisplayState::failed:
            return texts.syncStateFailed();
    }
    return {};
}

// The scheme's own outline is a hairline border colour here, too faint for an icon on the surface;
// halfway between surface and text is the neutral middle tone an outline stands for.
QRgb neutralOutline(const NelvoColorScheme& scheme) {
    // Channels are ints from 0 to 255, so the sum cannot overflow, and the division drops the
    // half: 30 and 255 give 142.
    const auto mid = [](int a, int b) { return (a + b) / 2; };
    // The alpha is fixed at 255, so the result is opaque whatever alpha the two source colours
    // carry.
    return qRgba(mid(qRed(scheme.onSurface), qRed(scheme.surface)),
                 mid(qGreen(scheme.onSurface), qGreen(scheme.surface)),
                 mid(qBlue(scheme.onSurface), qBlue(scheme.surface)), 255);
}

QRgb roleColor(SyncColorRole role, const NelvoColorScheme& scheme) {
    switch (role) {
        case SyncColorRole::primary:
            return scheme.primary;
        case SyncColorRole::tertiary:
            return scheme.tertiary;
        case SyncColorRole::error:
            return scheme.error;
        // The one role that is computed; the others are read straight from the scheme.
        case SyncColorRole::outline:
            return neutralOutline(scheme);
    }
    return scheme.primary;
}

}  // namespace

SyncStatusPresentation syncStatusPresentation(const AppLocalizations& texts, SyncDisplayState state) {
    // The role is worked out once and captured by value below, because colorFor is called after
    // this function has returned. The scheme is not captured: it is the one handed in at each
    // call.
    const SyncColorRole role = syncDisplayColorRole(state);
    return SyncStatusPresentation{
        .state = state,
        .icon = iconOf(state),
        .colorFor = [role](const NelvoColorScheme& scheme) { return roleColor(role, scheme); },
        .label = labelOf(texts, state),
    };
}

}  // namespace nelvo
