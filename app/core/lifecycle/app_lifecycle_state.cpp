/*
 * Maps Qt's application state to a lifecycle state, and a lifecycle state to its name; the Qt
 * mapping never yields detached.
 */
#include "core/lifecycle/app_lifecycle_state.h"

namespace nelvo {

AppLifecycleState lifecycleStateFrom(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return AppLifecycleState::resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::inactive;
        case Qt::ApplicationHidden:
            return AppLifecycleState::hidden;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::paused;
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new state is left out.
    return AppLifecycleState::inactive;
}

std::string_view lifecycleStateName(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed:
            return "resumed";
        case AppLifecycleState::inactive:
            return "inactive";
        case AppLifecycleState::hidden:
            return "hidden";
        case AppLifecycleState::paused:
            return "paused";
        case AppLifecycleState::detached:
            return "detached";
    }
    return "inactive";
}

}  // namespace nelvo
