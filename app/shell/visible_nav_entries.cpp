#include "shell/visible_nav_entries.h"

#include "core/app_config/nelvo_app_config.h"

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

}  // namespace nelvo
