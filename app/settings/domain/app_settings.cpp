/*
 * Holds the conversions of the application settings: to and from JSON, to a changed copy and to
 * debug text. The defaults serve as the fallback for keys missing from the JSON, so text stored
 * before a field existed can still be read. Wrongly typed or out-of-range whole numbers are
 * rejected, while the text scale is pulled into its range. A new field has to be added to
 * copyWith, fromJson, toJson and toString alike.
 */
#include "settings/domain/app_settings.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_local_read.h"
#include "core/json/json_text.h"
#include "core/value/debug_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nelvo {

namespace {

std::string textOr(const Json& json, std::string_view key, const std::string& fallback) {
    return json_local::optionalText(json, key).value_or(fallback);
}

// Reads as 64 bits and checks the range before narrowing, since a plain cast would silently change
// the value. With a 32-bit int, 3000000000 is refused with JsonDecodeError naming the key; it is
// neither clamped nor replaced by the fallback.
int wholeNumberOr(const Json& json, std::string_view key, int fallback) {
    const std::int64_t value = json_local::wholeNumber(json, key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw JsonDecodeError(std::string(key), "is out of range");
    }
    return static_cast<int>(value);
}

}  // namespace

// One shared instance made from the member initialisers on first use. It lives until the program
// ends, so the reference may be kept.
const AppSettings& AppSettings::defaults() {
    static const AppSettings value{};
    return value;
}

// Limits the scale to kMinTextScale through kMaxTextScale; infinities end up at the nearer bound.
double AppSettings::clampTextScale(double value) {
    // NaN needs its own case: its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(value)) {
        return 1.0;
    }
    return std::clamp(value, kMinTextScale, kMaxTextScale);
}

// Builds a new object and leaves this one untouched. A member missing from the list would still
// compile but take its default, so the copy would lose the current value. The initialisers must
// also keep the declaration order of the members.
AppSettings AppSettings::copyWith(const Changes& c) const {
    return AppSettings{
        .themeMode = replaced(themeMode, c.themeMode),
        .languageCode = replaced(languageCode, c.languageCode),
        .documentLanguageCode = replaced(documentLanguageCode, c.documentLanguageCode),
        .density = replaced(density, c.density),
        .sidebarPinnedOpen = replaced(sidebarPinnedOpen, c.sidebarPinnedOpen),
        .textScale = replaced(textScale, c.textScale),
        .syncIntervalMinutes = replaced(syncIntervalMinutes, c.syncIntervalMinutes),
        .syncOnLaunch = replaced(syncOnLaunch, c.syncOnLaunch),
        .syncOnReconnect = replaced(syncOnReconnect, c.syncOnReconnect),
        .syncPeriodically = replaced(syncPeriodically, c.syncPeriodically),
        .syncMode = replaced(syncMode, c.syncMode),
        .syncHeavyIntervalMinutes = replaced(syncHeavyIntervalMinutes, c.syncHeavyIntervalMinutes),
        .syncBatchRecordLimit = replaced(syncBatchRecordLimit, c.syncBatchRecordLimit),
        .syncMaxConcurrency = replaced(syncMaxConcurrency, c.syncMaxConcurrency),
        .syncPausedUntil = c.syncPausedUntil.applyTo(syncPausedUntil),
        .lastTenantCode = c.lastTenantCode.applyTo(lastTenantCode),
        .lastSuccessfulSyncAt = c.lastSuccessfulSyncAt.applyTo(lastSuccessfulSyncAt),
        .lastFailedSyncAt = c.lastFailedSyncAt.applyTo(lastFailedSyncAt),
    };
}

// Reads each field by its key and ignores keys it does not know. Texts such as themeMode or
// syncMode are not compared with a list of known values; an unsupported language code is settled
// later, by normalizeAppLanguageCode.
AppSettings AppSettings::fromJson(const Json& json) {
    using namespace json_local;
    // Done first because the reads below look up keys, which needs an object.
    requireObject(json);
    const AppSettings& d = defaults();
    return AppSettings{
        .themeMode = textOr(json, "themeMode", d.themeMode),
        .languageCode = textOr(json, "languageCode", d.languageCode),
        .documentLanguageCode = textOr(json, "documentLanguageCode", d.documentLanguageCode),
        .density = textOr(json, "density", d.density),
        .sidebarPinnedOpen = flag(json, "sidebarPinnedOpen", d.sidebarPinnedOpen),
        .textScale = clampTextScale(real(json, "textScale", d.textScale)),
        .syncIntervalMinutes = wholeNumberOr(json, "syncIntervalMinutes", d.syncIntervalMinutes),
        .syncOnLaunch = flag(json, "syncOnLaunch", d.syncOnLaunch),
        .syncOnReconnect = flag(json, "syncOnReconnect", d.syncOnReconnect),
        .syncPeriodically = flag(json, "syncPeriodically", d.syncPeriodically),
        .syncMode = textOr(json, "syncMode", d.syncMode),
        .syncHeavyIntervalMinutes =
            wholeNumberOr(json, "syncHeavyIntervalMinutes", d.syncHeavyIntervalMinutes),
        .syncBatchRecordLimit = wholeNumberOr(json, "syncBatchRecordLimit", d.syncBatchRecordLimit),
        .syncMaxConcurrency = wholeNumberOr(json, "syncMaxConcurrency", d.syncMaxConcurrency),
        .syncPausedUntil = optionalDateTime(json, "syncPausedUntil"),
        .lastTenantCode = optionalText(json, "lastTenantCode"),
        .lastSuccessfulSyncAt = optionalDateTime(json, "lastSuccessfulSyncAt"),
        .lastFailedSyncAt = optionalDateTime(json, "lastFailedSyncAt"),
    };
}

// Writes every field, including those equal to their default, under the same keys that fromJson
// reads. Renaming a key on one side alone would make stored values fall back to the defaults.
Json AppSettings::toJson() const {
    using json_local::dateTimeJson;
    Json json = Json::object();
    json["themeMode"] = themeMode;
    json["languageCode"] = languageCode;
    json["documentLanguageCode"] = documentLanguageCode;
    json["density"] = density;
    json["sidebarPinnedOpen"] = sidebarPinnedOpen;
    json["textScale"] = textScale;
    json["syncIntervalMinutes"] = syncIntervalMinutes;
    json["syncOnLaunch"] = syncOnLaunch;
    json["syncOnReconnect"] = syncOnReconnect;
    json["syncPeriodically"] = syncPeriodically;
    json["syncMode"] = syncMode;
    json["syncHeavyIntervalMinutes"] = syncHeavyIntervalMinutes;
    json["syncBatchRecordLimit"] = syncBatchRecordLimit;
    json["syncMaxConcurrency"] = syncMaxConcurrency;
    // Optional values go through helpers that also accept an empty one, so their keys are present
    // in each written object.
    json["syncPausedUntil"] = dateTimeJson(syncPausedUntil);
    json["lastTenantCode"] = json_local::optionalTextJson(lastTenantCode);
    json["lastSuccessfulSyncAt"] = dateTimeJson(lastSuccessfulSyncAt);
    json["lastFailedSyncAt"] = dateTimeJson(lastFailedSyncAt);
    return json;
}

// Text for logs and debugging; nothing here reads it back, unlike the JSON form.
std::string AppSettings::toString() const {
    return DebugText("AppSettings")
        .field("themeMode", themeMode)
        .field("languageCode", languageCode)
        .field("documentLanguageCode", documentLanguageCode)
        .field("density", density)
        .field("sidebarPinnedOpen", sidebarPinnedOpen)
        .field("textScale", formatDouble(textScale))
        .field("syncIntervalMinutes", syncIntervalMinutes)
        .field("syncOnLaunch", syncOnLaunch)
        .field("syncOnReconnect", syncOnReconnect)
        .field("syncPeriodically", syncPeriodically)
        .field("syncMode", syncMode)
        .field("syncHeavyIntervalMinutes", syncHeavyIntervalMinutes)
        .field("syncBatchRecordLimit", syncBatchRecordLimit)
        .field("syncMaxConcurrency", syncMaxConcurrency)
        .field("syncPausedUntil", syncPausedUntil)
        .field("lastTenantCode", lastTenantCode)
        .field("lastSuccessfulSyncAt", lastSuccessfulSyncAt)
        .field("lastFailedSyncAt", lastFailedSyncAt)
        .str();
}

}  // namespace nelvo
