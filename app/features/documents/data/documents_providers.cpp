#include "features/documents/data/documents_providers.h"

#include "features/auth/auth.h"
#include "features/documents/data/datasources/documents_remote_data_source.h"
#include "features/documents/data/repositories/documents_repository.h"
#include "services/printing_foundation_service_provider.h"

namespace nelvo {

const Provider<std::shared_ptr<DocumentsRemoteDataSource>> documentsRemoteDataSourceProvider{
    "documentsRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<DocumentsRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                           ref.read(authLocalDataSourceProvider));
    }};

const Provider<std::shared_ptr<DocumentsRepository>> documentsRepositoryProvider{
    "documentsRepositoryProvider", [](Ref& ref) {
        // The tenant insights' cached settings give the store's currency of a new document.
        auto tenantSettings = std::make_shared<FeatureCacheTenantSettingsReader>(
            ref.read(appDatabaseProvider), ref.read(authLocalDataSourceProvider));
        return std::make_shared<DocumentsRepository>(
            ref.read(authLocalDataSourceProvider), std::move(tenantSettings),
            ref.read(documentsLocalDataSourceProvider), ref.read(documentsRemoteDataSourceProvider));
    }};

}  // namespace nelvo
