/*
 * Defines the controls provider with the do-nothing base class as its default value.
 */
#include "core/sync_status/sync_engine_port.h"

#include "core/state/state.h"

namespace nelvo {

const Provider<std::shared_ptr<SyncEngineControls>> syncEngineControlsProvider{
    "syncEngineControlsProvider", [](Ref&) { return std::make_shared<SyncEngineControls>(); }};

}  // namespace nelvo
