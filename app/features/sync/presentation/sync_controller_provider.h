#pragma once

#include "core/state/provider.h"
#include "features/sync/presentation/sync_controller.h"

#include <memory>

namespace nelvo {

class ProviderContainer;

// The controller of the signed-in application: made when the shell starts the engine, disposed
// when the user signs out. It publishes into syncStatusFeedProvider.
extern const Provider<std::shared_ptr<SyncController>> syncControllerProvider;

// Makes the shell's sync controls (syncEngineControlsProvider) drive the controller. Call on a
// fresh container, before anything reads it.
void attachSyncEngine(ProviderContainer& container);

// Whatever a successful pass may have changed, so open screens read it again.
void invalidateSyncedData(ProviderContainer& container);

}  // namespace nelvo
