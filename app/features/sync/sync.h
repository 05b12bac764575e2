#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/sync is its own.

#include "features/sync/data/outbox_repository.h"
#include "features/sync/data/sale_push_settlement.h"
#include "features/sync/data/sync_pass_steps.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_repository_provider.h"
#include "features/sync/domain/sync_pull_request.h"
#include "features/sync/domain/sync_pull_result.h"
#include "features/sync/domain/sync_retry_policy.h"
#include "features/sync/presentation/sync_controller.h"
#include "features/sync/presentation/sync_controller_provider.h"
