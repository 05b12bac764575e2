/*
 * Turns a state's name back into the state by comparing with syncCircuitStateName, so both
 * directions share the same texts.
 */
#include "features/sync/domain/sync_diagnostics_snapshot.h"

namespace nelvo {

SyncCircuitState syncCircuitStateNamed(const std::string& name) {
    for (const SyncCircuitState state : {SyncCircuitState::open, SyncCircuitState::halfOpen}) {
        if (name == syncCircuitStateName(state)) {
            return state;
        }
    }
    return SyncCircuitState::closed;
}

}  // namespace nelvo
