#pragma once

#include "core/providers/foundation_providers.h"
#include "core/state/provider.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_repository.h"

#include <memory>

namespace nelvo {

inline const Provider<std::shared_ptr<OperationsLocalDataSource>> operationsLocalDataSourceProvider{
    "operationsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<OperationsLocalDataSource>(ref.read(appDatabaseProvider)); }};

inline const Provider<std::shared_ptr<OperationsRepository>> operationsRepositoryProvider{
    "operationsRepositoryProvider", [](Ref& ref) {
        return std::make_shared<OperationsRepository>(ref.read(operationsLocalDataSourceProvider));
    }};

}  // namespace nelvo
