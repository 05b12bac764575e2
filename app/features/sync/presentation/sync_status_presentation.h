#pragma once

#include "design_system/theme/nelvo_theme.h"
#include "features/sync/domain/sync_display_state.h"

#include <QIcon>
#include <QRgb>
#include <QString>

#include <functional>

namespace nelvo {

class AppLocalizations;

// How one display state looks wherever the sync state is shown.
struct SyncStatusPresentation {
    SyncDisplayState state;
    QIcon icon;
    std::function<QRgb(const NelvoColorScheme&)> colorFor;
    QString label;
};

SyncStatusPresentation syncStatusPresentation(const AppLocalizations& texts, SyncDisplayState state);

}  // namespace nelvo
