/*
 * Builds the shared printing service and supplies its outside pieces through the provider graph.
 * The currency is found by a callback that holds a tenant settings reader, which takes the cached
 * sections from the database and the auth data source on each call. A second callback passes a
 * finished print on to the first-receipt hook. Nothing is read from the cache while the provider
 * itself is being built.
 */
#include "services/printing_foundation_service_provider.h"

#include "core/product_events/product_event_reporter.h"
#include "core/providers/foundation_providers.h"
#include "database/core/app_database.h"
#include "features/auth/data/auth_providers.h"
#include "features/intelligence/presentation/controllers/tenant_intelligence_controller.h"
#include "features/printing/services/raw_printer_port_provider.h"

namespace nelvo {

FeatureCacheTenantSettingsReader::FeatureCacheTenantSettingsReader(std::shared_ptr<AppDatabase> database,
                                                                   std::shared_ptr<AuthLocalDataSource> auth)
    : database_(std::move(database)), auth_(std::move(auth)) {}

QCoro::Task<Json> FeatureCacheTenantSettingsReader::readSettings() {
    QCoro::Task<Json> reading = readCachedSettingsSections(database_, auth_);
    co_return co_await std::move(reading);
}

const Provider<std::shared_ptr<PrintingFoundationService>> printingFoundationServiceProvider{
    "printingFoundationServiceProvider", [](Ref& ref) {
        auto reader = std::make_shared<FeatureCacheTenantSettingsReader>(
            ref.read(appDatabaseProvider), ref.read(authLocalDataSourceProvider));
        const AfterPrintHook afterPrint = firstReceiptAfterPrintHook(ref.read(productEventReporterProvider));
        // The logo loader, the assets and the clock are not set here and keep the defaults of the
        // struct.
        PrintingServiceEnvironment environment;
        environment.preferences = ref.read(preferencesStoreProvider);
        environment.printDialog = ref.read(pdfPrintDialogProvider);
        environment.receiptPrinter.port = ref.read(rawPrinterPortProvider);
        // Both callbacks capture by value, so the reader and the hook live as long as the service
        // does, well after this builder and its ref are gone.
        return std::make_shared<PrintingFoundationService>(
            [reader] { return resolveStoreCurrency(reader); },
            [afterPrint](const std::optional<AppSession>& session, SalePrintFormat format) {
                afterPrint(session, salePrintFormatName(format));
            },
            std::move(environment));
    }};

}  // namespace nelvo
