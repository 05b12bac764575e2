/*
 * Pins down the stored form of AppSettings and the choice of language made from it. The JSON tests
 * cover writing, reading back, lenient reading of missing keys and strict failure on wrong types,
 * which together decide whether settings saved earlier can still be loaded. The last test resolves
 * the application and document languages from the settings and a device locale.
 */
#include "settings/domain/app_settings.h"
#include "core/json/json_decode_error.h"
#include "settings/domain/app_language_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

TEST(AppSettings, DefaultsWriteEveryKeyInOrderAndReadBackEqual) {
    const Json json = AppSettings::defaults().toJson();
    std::vector<std::string> keys;
    // The expected keys are not alphabetical, so this also relies on Json keeping the order of
    // insertion.
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "themeMode", "languageCode", "documentLanguageCode", "density", "sidebarPinnedOpen",
                  "textScale", "syncIntervalMinutes", "syncOnLaunch", "syncOnReconnect", "syncPeriodically",
                  "syncMode", "syncHeavyIntervalMinutes", "syncBatchRecordLimit", "syncMaxConcurrency",
                  "syncPausedUntil", "lastTenantCode", "lastSuccessfulSyncAt", "lastFailedSyncAt"}));
    // The exact text is compared, so a renamed key, a changed default or a number written as 1
    // instead of 1.0 fails here. Null fields are written out, not left out.
    EXPECT_EQ(
        json.dump(),
        R"({"themeMode":"system","languageCode":"system","documentLanguageCode":"app","density":"comfortable",)"
        R"("sidebarPinnedOpen":true,"textScale":1.0,"syncIntervalMinutes":15,"syncOnLaunch":true,)"
        R"("syncOnReconnect":true,"syncPeriodically":true,"syncMode":"adaptive","syncHeavyIntervalMinutes":30,)"
        R"("syncBatchRecordLimit":100,"syncMaxConcurrency":2,"syncPausedUntil":null,"lastTenantCode":null,)"
        R"("lastSuccessfulSyncAt":null,"lastFailedSyncAt":null})");
    EXPECT_EQ(AppSettings::fromJson(json), AppSettings::defaults());
    // An empty object must equal the defaults, which lets stored settings lack a key that the
    // program knows.
    EXPECT_EQ(AppSettings::fromJson(Json::object()), AppSettings::defaults());
}

TEST(AppSettings, RoundTripKeepsLocalTimesLocalAndEveryField) {
    // Without a zone suffix the time is local, and with "Z" it is UTC. Both kinds go through the
    // round trip because losing the distinction would shift the moment.
    const DateTime paused = *DateTime::tryParse("2025-03-01T09:30:00.123456");
    const DateTime failed = *DateTime::tryParse("2025-02-28T08:00:00Z");
    const AppSettings settings = AppSettings::defaults().copyWith({
        .themeMode = "dark",
        .density = "compact",
        .textScale = 1.25,
        .syncIntervalMinutes = 5,
        .syncMode = "manual",
        .syncPausedUntil = paused,
        .lastTenantCode = "ACME",
        .lastFailedSyncAt = failed,
    });
    const Json json = settings.toJson();
    EXPECT_EQ(json["syncPausedUntil"], "2025-03-01T09:30:00.123456");
    // Whole seconds are written with three decimals, while the local time above keeps its six
    // digits.
    EXPECT_EQ(json["lastFailedSyncAt"], "2025-02-28T08:00:00.000Z");
    EXPECT_EQ(AppSettings::fromJson(Json::parse(json.dump())), settings);
    // An explicit nullopt clears a field, whereas a field not named keeps its value, so
    // copyWith({}) gives an equal copy.
    EXPECT_EQ(settings.copyWith({.syncPausedUntil = std::nullopt}).syncPausedUntil, std::nullopt);
    EXPECT_EQ(settings.copyWith({}), settings);
}

TEST(AppSettings, ReadingTakesDefaultsForMissingKeysTruncatesNumbersAndClampsTheTextScale) {
    // 15.9 is cut to 15 and not rounded, 2.0 is held at 1.5, and a null themeMode counts as
    // missing and gives "system".
    const AppSettings read = AppSettings::fromJson(Json{
        {"density", "compact"}, {"syncIntervalMinutes", 15.9}, {"textScale", 2.0}, {"themeMode", nullptr}});
    EXPECT_EQ(read.density, "compact");
    EXPECT_EQ(read.syncIntervalMinutes, 15);
    EXPECT_EQ(read.textScale, 1.5);
    EXPECT_EQ(read.themeMode, "system");
    EXPECT_EQ(read.syncMode, "adaptive");
    EXPECT_EQ(AppSettings::fromJson(Json{{"textScale", 0.1}}).textScale, 0.75);
}

// Nothing is converted between types: the text "15" is no number and "yes" is no flag. "tomorrow"
// is text as required, but not a readable time, and an array is not a settings object.
TEST(AppSettings, ValuesOfTheWrongTypeFailTheReading) {
    const std::vector<Json> cases{
        Json{{"themeMode", 3}},
        Json{{"sidebarPinnedOpen", "yes"}},
        Json{{"syncIntervalMinutes", "15"}},
        Json{{"syncPausedUntil", "tomorrow"}},
        Json{{"lastTenantCode", 7}},
        Json::array(),
    };
    for (const Json& json : cases) {
        EXPECT_THROW(AppSettings::fromJson(json), JsonDecodeError) << json.dump();
    }
}

TEST(AppSettings, TextFormNamesEveryFieldInOrder) {
    const std::string text = AppSettings::defaults().toString();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(
        text.rfind("AppSettings(themeMode: system, languageCode: system, documentLanguageCode: app, ", 0), 0u)
        << text;
    EXPECT_NE(text.find("textScale: 1.0, syncIntervalMinutes: 15"), std::string::npos) << text;
    EXPECT_NE(text.find("lastSuccessfulSyncAt: null, lastFailedSyncAt: null)"), std::string::npos) << text;
}

TEST(AppLanguageResolution, ResolvesTheAppAndDocumentLanguages) {
    struct Case {
        std::string languageCode;
        std::string documentLanguageCode;
        std::string locale;
        std::string app;
        std::string document;
    };
    // Codes are trimmed, lower-cased and cut to the language, so " Fr_CA " gives "fr". "system"
    // takes the device language, and "app" lets documents follow the application. An unsupported
    // choice falls back to English and not to the device: "de" on a "fr" device gives "en". "ny"
    // is accepted for both.
    const std::vector<Case> cases{
        {"system", "app", "pt_BR", "pt", "pt"}, {"system", "app", "de_DE", "en", "en"},
        {"EN-us", "app", "fr", "en", "en"},     {" Fr_CA ", "system", "ar_EG", "fr", "ar"},
        {"ar", "app", "en", "ar", "ar"},        {"ar", "ny", "en", "ar", "ny"},
        {"", "system", "", "en", "en"},         {"system", "pt-PT", "ny_MW", "ny", "pt"},
        {"de", "xx", "fr", "en", "en"},
    };
    for (const Case& c : cases) {
        const AppSettings settings = AppSettings::defaults().copyWith(
            {.languageCode = c.languageCode, .documentLanguageCode = c.documentLanguageCode});
        const AppLocale locale = AppLocale::parse(QString::fromStdString(c.locale));
        EXPECT_EQ(resolveAppLanguageCode(settings, locale), c.app) << c.languageCode << " / " << c.locale;
        EXPECT_EQ(resolveDocumentLanguageCode(settings, locale), c.document)
            << c.documentLanguageCode << " / " << c.locale;
    }
}

}  // namespace
}  // namespace nelvo
