#include "core/providers/printing_foundation_hooks.h"

#include "core/json/json_text.h"
#include "core/product_events/product_event_reporter.h"

namespace nelvo {

QCoro::Task<std::optional<QString>> resolveStoreCurrency(
    std::shared_ptr<TenantSettingsSnapshotReader> reader) {
    QCoro::Task<Json> reading = reader->readSettings();
    const Json settings = co_await std::move(reading);
    // A cached section of another kind reads as empty: one bad cache row must not fail every
    // receipt and sale document.
    Json storeConfig = Json::object();
    if (settings.is_object()) {
        const auto it = settings.find("store_config");
        if (it != settings.end() && it->is_object()) {
            storeConfig = *it;
        }
    }
    const auto code = storeConfig.find("currency_code");
    if (code == storeConfig.end() || code->is_null()) {
        co_return std::nullopt;
    }
    const QString text = QString::fromStdString(jsonValueText(*code)).trimmed();
    co_return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

AfterPrintHook firstReceiptAfterPrintHook(std::shared_ptr<ProductEventReporter> reporter) {
    return [reporter](const std::optional<AppSession>& session, const QString& formatName) {
        // Started, not awaited: the report keeps what it needs and never fails.
        reporter->firstReceipt(session, formatName);
    };
}

}  // namespace nelvo
