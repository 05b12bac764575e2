/*
 * Builds the navigation list by asking each configured feature whether the session may see it, and
 * the search list by extending that result.
 */
#include "shell/visible_nav_entries.h"

#include "core/access/access_control.h"
#include "core/app_config/nelvo_app_config.h"
#include "l10n/app_localizations.h"

namespace nelvo {

std::vector<NavEntry> visibleNavEntries(SessionRef session, const AppLocalizations& texts) {
    std::vector<NavEntry> entries;
    for (const NelvoFeature& feature : NelvoAppConfig::features()) {
        if (feature.isVisible(session)) {
            entries.push_back({feature.id, feature.label(texts), feature.icon});
        }
    }
    return entries;
}

std::vector<NavEntry> searchablePageEntries(SessionRef session, const AppLocalizations& texts) {
    std::vector<NavEntry> entries = visibleNavEntries(session, texts);
    // Appended last, so the navigation entries keep their positions; a session without this right
    // gets exactly the navigation list.
    if (canTransferData(session)) {
        entries.push_back(
            {QStringLiteral("data-transfer"), texts.dataTransferTitle(), QStringLiteral("swap_horiz")});
    }
    return entries;
}

}  // namespace nelvo
