#pragma once

#include "core/providers/foundation_providers.h"
#include "core/state/provider.h"
#include "features/documents/data/datasources/documents_local_data_source.h"

#include <memory>

namespace nelvo {

inline const Provider<std::shared_ptr<DocumentsLocalDataSource>> documentsLocalDataSourceProvider{
    "documentsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<DocumentsLocalDataSource>(ref.read(appDatabaseProvider)); }};

}  // namespace nelvo
