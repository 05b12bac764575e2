#pragma once

// What other features use of the operations: the stock, purchases, suppliers and transfers
// repository and its providers, the branch options, and the screens' providers and page parts.
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/data/operations_sync_step.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/components/purchasing_format.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
