#pragma once

#include "core/state/provider.h"
#include "features/sync/data/sync_pass_steps.h"
#include "features/sync/data/sync_repository.h"

#include <memory>

namespace nelvo {

// The feature modules a pass runs; a module nobody supplied yet is skipped.
extern const Provider<SyncPassSteps> syncPassStepsProvider;

extern const Provider<std::shared_ptr<SyncRepository>> syncRepositoryProvider;

}  // namespace nelvo
