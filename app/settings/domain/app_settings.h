#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"

#include <optional>
#include <ostream>
#include <string>

namespace nelvo {

// The device-local preferences: appearance, document language, the sync preferences the sync
// engine obeys and the tenant code of the last sign-in. Device-wide: signing in or out leaves them.
struct AppSettings {
    static constexpr double kMinTextScale = 0.75;
    static constexpr double kMaxTextScale = 1.5;

    std::string themeMode = "system";
    std::string languageCode = "system";
    std::string documentLanguageCode = "app";
    std::string density = "comfortable";
    bool sidebarPinnedOpen = true;
    double textScale = 1.0;
    int syncIntervalMinutes = 15;
    bool syncOnLaunch = true;
    bool syncOnReconnect = true;
    bool syncPeriodically = true;
    std::string syncMode = "adaptive";
    int syncHeavyIntervalMinutes = 30;
    int syncBatchRecordLimit = 100;
    int syncMaxConcurrency = 2;
    // Local time; automatic sync waits until then.
    std::optional<DateTime> syncPausedUntil{};
    std::optional<std::string> lastTenantCode{};
    // Kept as read and written back unchanged.
    std::optional<DateTime> lastSuccessfulSyncAt{};
    std::optional<DateTime> lastFailedSyncAt{};

    // The defaults: what a device without stored settings (or with unreadable ones) uses.
    static const AppSettings& defaults();

    // The text scale within 0.75 to 1.5 (a value that is no number gives 1.0).
    static double clampTextScale(double value);

    struct Changes {
        std::optional<std::string> themeMode{};
        std::optional<std::string> languageCode{};
        std::optional<std::string> documentLanguageCode{};
        std::optional<std::string> density{};
        std::optional<bool> sidebarPinnedOpen{};
        std::optional<double> textScale{};
        std::optional<int> syncIntervalMinutes{};
        std::optional<bool> syncOnLaunch{};
        std::optional<bool> syncOnReconnect{};
        std::optional<bool> syncPeriodically{};
        std::optional<std::string> syncMode{};
        std::optional<int> syncHeavyIntervalMinutes{};
        std::optional<int> syncBatchRecordLimit{};
        std::optional<int> syncMaxConcurrency{};
        FieldUpdate<DateTime> syncPausedUntil{};
        FieldUpdate<std::string> lastTenantCode{};
        FieldUpdate<DateTime> lastSuccessfulSyncAt{};
        FieldUpdate<DateTime> lastFailedSyncAt{};
    };
    // settings.copyWith({.density = "compact", .syncPausedUntil = std::nullopt})
    AppSettings copyWith(const Changes& changes) const;

    // The stored form: every key written, absent values as null. fromJson takes the default for a
    // missing or null key and throws JsonDecodeError for a value of the wrong type or a date-time
    // text that does not parse. The text scale is clamped on reading too.
    static AppSettings fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const AppSettings&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const AppSettings& value) {
        return out << value.toString();
    }
};

}  // namespace nelvo
