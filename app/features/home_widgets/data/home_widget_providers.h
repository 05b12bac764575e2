#pragma once

#include "core/state/provider.h"
#include "core/time/clock.h"
#include "features/home_widgets/data/home_widget_local_data_source.h"
#include "features/home_widgets/data/home_widget_repository.h"

#include <functional>
#include <memory>

namespace nelvo {

// The time a build calls now; its calendar days are the local ones.
inline const Provider<const Clock*> homeWidgetClockProvider{
    "homeWidgetClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

extern const Provider<std::shared_ptr<HomeWidgetLocalDataSource>> homeWidgetLocalDataSourceProvider;
extern const Provider<std::shared_ptr<const HomeWidgetSnapshotService>> homeWidgetSnapshotServiceProvider;
extern const Provider<std::shared_ptr<HomeWidgetRepository>> homeWidgetRepositoryProvider;

// The signed-in session, read without subscribing, for the callers of refreshIfAuthenticated.
std::optional<AppSession> currentHomeWidgetSession(ProviderContainer& container);

// refreshIfAuthenticated with the session signed in at the call: what the sale and stock writers
// await after they change local data.
extern const Provider<std::function<QCoro::Task<void>()>> homeWidgetRefreshProvider;
// The same, not awaited (after a sync pass, at start, on a change of the session).
void startHomeWidgetRefresh(ProviderContainer& container);

}  // namespace nelvo
