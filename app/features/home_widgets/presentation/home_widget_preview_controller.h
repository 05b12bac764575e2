#pragma once

#include "core/state/async_notifier.h"
#include "features/home_widgets/domain/home_widget_models.h"

#include <QCoroTask>

#include <optional>

namespace nelvo {

// The payload the preview page shows: built afresh for the signed-in session, the widget store's
// cached one (none on desktop systems) when signed out. Every change of the session rebuilds it.
class HomeWidgetPreviewController final : public AsyncNotifier<std::optional<NelvoHomeWidgetsPayload>> {
public:
    QCoro::Task<std::optional<NelvoHomeWidgetsPayload>> build() override;
    // Loading, then the new payload or the failure; signed out, the cached payload at once.
    QCoro::Task<void> refresh();
};

inline const AsyncNotifierProvider<HomeWidgetPreviewController> homeWidgetPreviewControllerProvider{
    "homeWidgetPreviewControllerProvider"};

}  // namespace nelvo
