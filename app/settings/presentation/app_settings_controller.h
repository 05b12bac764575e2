#pragma once

#include "core/state/async_notifier.h"
#include "core/time/date_time.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The application settings of this device: loading until the first read, then data; a stored text
// that cannot be read leaves it in error and every reader uses the defaults.
//
// A save makes the new settings the state at once, before they are stored, so every reader sees the
// change immediately; a save that finishes after a newer one started leaves the newer state alone.
// A failed write is reported ("while saving app settings") and the state returns to the settings
// before it. Setters never throw.
class AppSettingsController final : public AsyncNotifier<AppSettings>,
                                    public std::enable_shared_from_this<AppSettingsController> {
public:
    QCoro::Task<AppSettings> build() override;

    // The loaded settings, or the defaults while they are loading or unreadable.
    AppSettings current() const;

    QCoro::Task<void> saveSettings(AppSettings settings);

    QCoro::Task<void> setThemeMode(std::string themeMode);
    QCoro::Task<void> setLanguageCode(std::string languageCode);
    QCoro::Task<void> setDocumentLanguageCode(std::string documentLanguageCode);
    QCoro::Task<void> setDensity(std::string density);
    QCoro::Task<void> setSidebarPinnedOpen(bool pinnedOpen);
    // Clamped to 0.75 to 1.5.
    QCoro::Task<void> setTextScale(double textScale);
    // None clears it.
    QCoro::Task<void> setLastTenantCode(std::optional<std::string> tenantCode);
    QCoro::Task<void> setSyncInterval(int minutes);
    QCoro::Task<void> setSyncHeavyIntervalMinutes(int minutes);
    QCoro::Task<void> setSyncOnLaunch(bool enabled);
    QCoro::Task<void> setSyncOnReconnect(bool enabled);
    QCoro::Task<void> setSyncPeriodically(bool enabled);
    QCoro::Task<void> setSyncMode(std::string mode);
    QCoro::Task<void> setSyncBatchRecordLimit(int limit);
    QCoro::Task<void> setSyncMaxConcurrency(int concurrency);
    QCoro::Task<void> pauseSyncUntil(DateTime until);
    // Until the current local time plus `duration`.
    QCoro::Task<void> pauseSyncFor(std::chrono::milliseconds duration);
    QCoro::Task<void> resumeSyncNow();

private:
    QCoro::Task<void> change(AppSettings::Changes changes);

    std::uint64_t saves_ = 0;
};

inline const AsyncNotifierProvider<AppSettingsController> appSettingsControllerProvider{
    "appSettingsControllerProvider"};

}  // namespace nelvo
