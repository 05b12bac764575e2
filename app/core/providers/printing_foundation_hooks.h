#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

class ProductEventReporter;

// The cached tenant intelligence as the printing service's currency resolver reads it: the
// settings sections of the cached snapshot (an object), or null when nothing is cached.
class TenantSettingsSnapshotReader {
public:
    virtual ~TenantSettingsSnapshotReader() = default;
    virtual QCoro::Task<Json> readSettings() = 0;
};

// The store's currency code from the cached settings: "store_config"."currency_code" as text,
// trimmed; nothing when absent or blank. A "store_config" that is not an object reads as empty.
QCoro::Task<std::optional<QString>> resolveStoreCurrency(
    std::shared_ptr<TenantSettingsSnapshotReader> reader);

// The printing service's after-print hook: starts the first-receipt report with the format's
// name ("thermal", "a4") and does not wait for it.
using AfterPrintHook =
    std::function<void(const std::optional<AppSession>& session, const QString& formatName)>;
AfterPrintHook firstReceiptAfterPrintHook(std::shared_ptr<ProductEventReporter> reporter);

}  // namespace nelvo
