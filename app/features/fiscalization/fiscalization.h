#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/fiscalization is its own.

#include "features/fiscalization/data/fiscal_providers.h"
#include "features/fiscalization/data/fiscalization_repository.h"
#include "features/fiscalization/domain/fiscal_check_results.h"
#include "features/fiscalization/domain/fiscal_store_counts.h"
#include "features/fiscalization/domain/fiscal_terminal.h"
