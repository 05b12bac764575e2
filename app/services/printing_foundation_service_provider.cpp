#include "services/printing_foundation_service_provider.h"

#include "core/json/json_text.h"
#include "core/product_events/product_event_reporter.h"
#include "core/providers/foundation_providers.h"
#include "database/core/app_database.h"
#include "features/printing/services/raw_printer_port_provider.h"

namespace nelvo {

FeatureCacheTenantSettingsReader::FeatureCacheTenantSettingsReader(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

QCoro::Task<Json> FeatureCacheTenantSettingsReader::readSettings() {
    auto database = database_;
    QCoro::Task<std::optional<db::FeatureCacheEntry>> reading = database->read([database](SqlConnection& c) {
        return database->featureCacheEntries().findByKey(c, "tenant_intelligence_snapshot");
    });
    const auto row = co_await std::move(reading);
    if (!row || row->payloadJson.empty()) {
        co_return Json();
    }
    const auto payload = tryParseJson(row->payloadJson);
    if (!payload || !payload->is_object()) {
        co_return Json();
    }
    const auto settings = payload->find("settings");
    co_return settings == payload->end() ? Json() : *settings;
}

const Provider<std::shared_ptr<PrintingFoundationService>> printingFoundationServiceProvider{
    "printingFoundationServiceProvider", [](Ref& ref) {
        auto reader = std::make_shared<FeatureCacheTenantSettingsReader>(ref.read(appDatabaseProvider));
        const AfterPrintHook afterPrint = firstReceiptAfterPrintHook(ref.read(productEventReporterProvider));
        PrintingServiceEnvironment environment;
        environment.preferences = ref.read(preferencesStoreProvider);
        environment.printDialog = ref.read(pdfPrintDialogProvider);
        environment.receiptPrinter.port = ref.read(rawPrinterPortProvider);
        return std::make_shared<PrintingFoundationService>(
            [reader] { return resolveStoreCurrency(reader); },
            [afterPrint](const std::optional<AppSession>& session, SalePrintFormat format) {
                afterPrint(session, salePrintFormatName(format));
            },
            std::move(environment));
    }};

}  // namespace nelvo
