#pragma once

#include "core/providers/foundation_providers.h"
#include "core/state/provider.h"
#include "features/documents/data/datasources/documents_local_data_source.h"

#include <memory>

namespace nelvo {

class DocumentsRemoteDataSource;
class DocumentsRepository;

inline const Provider<std::shared_ptr<DocumentsLocalDataSource>> documentsLocalDataSourceProvider{
    "documentsLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<DocumentsLocalDataSource>(ref.read(appDatabaseProvider)); }};

// Built once per container from what they read (not watch).
extern const Provider<std::shared_ptr<DocumentsRemoteDataSource>> documentsRemoteDataSourceProvider;
extern const Provider<std::shared_ptr<DocumentsRepository>> documentsRepositoryProvider;

}  // namespace nelvo
