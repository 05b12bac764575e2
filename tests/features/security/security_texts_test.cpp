/*
 * Checks the wording the security screens get for dates, unlock errors, biometric methods, session
 * statuses, alerts and recommendations. Each test passes domain values and a language catalogue to
 * the text functions and compares the returned string, mostly in English. Values the functions
 * know are mapped to catalogue texts, others are passed through, and technical error details are
 * replaced by a sentence.
 */
#include "features/security/presentation/security_texts.h"

#include "features/security/domain/security_snapshot.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nelvo {
namespace {

TEST(FormatSecurityDateTime, ShowsLocalMediumDateAndTimeOrNotAvailable) {
    AppLocalizationsEn en;
    AppLocalizationsFr fr;
    EXPECT_EQ(formatSecurityDateTime(en, std::nullopt), QStringLiteral("Not available"));
    EXPECT_EQ(formatSecurityDateTime(fr, std::nullopt), fr.securityValueNotAvailable());
    // The fields are read as local time, so the expected 05:30 holds in whatever time zone the
    // test runs. Converting to UTC below keeps the same instant and must not change the text.
    const DateTime local = *DateTime::fromFields(2026, 12, 14, 5, 30);
    EXPECT_EQ(formatSecurityDateTime(en, local), QStringLiteral("Dec 14, 2026 05:30"));
    // A UTC reading is shown in local time.
    EXPECT_EQ(formatSecurityDateTime(en, local.toUtc()), QStringLiteral("Dec 14, 2026 05:30"));
    // Only the year and the closing time are fixed for French, which leaves the order and spelling
    // of day and month open.
    EXPECT_TRUE(formatSecurityDateTime(fr, local).contains(QStringLiteral("2026")));
    EXPECT_TRUE(formatSecurityDateTime(fr, local).endsWith(QStringLiteral("05:30")));
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

TEST(SecurityTexts, UnlockErrorsNameTheAttemptsLeft) {
    AppLocalizationsEn en;
    // The attempts left choose the sentence for a wrong passcode: 2 takes the plural, 1 the
    // singular, and 0 or no count says that the device is locked. The row without a count has its
    // flag at false and still gets the locked sentence, so the flag isn't what decides there.
    const std::vector<std::pair<SecurityUnlockError, QString>> cases = {
        {{SecurityUnlockErrorCode::passcodeInvalid, 2, false}, "Incorrect passcode. 2 attempts remaining."},
        {{SecurityUnlockErrorCode::passcodeInvalid, 1, false}, "Incorrect passcode. 1 attempt remaining."},
        {{SecurityUnlockErrorCode::passcodeInvalid, 0, true},
         "Incorrect passcode. This device is now temporarily locked."},
        {{SecurityUnlockErrorCode::passcodeInvalid, std::nullopt, false},
         "Incorrect passcode. This device is now temporarily locked."},
        {{SecurityUnlockErrorCode::passcodeLockedOut, std::nullopt, true},
         "Too many attempts. Try again later."},
        {{SecurityUnlockErrorCode::biometricIncomplete, std::nullopt, false},
         "Biometric verification did not complete. Use your passcode instead."},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(securityUnlockErrorText(en, error), text);
    }
}

TEST(SecurityTexts, KnownNamesGetTheCatalogueLabelOthersStayAsTheyCame) {
    AppLocalizationsEn en;
    // Matching ignores case and surrounding spaces, and a blank label gets the general name. An
    // unknown label comes back untouched, including its spaces, because the trimmed form serves
    // only for the lookup.
    const std::vector<std::pair<std::string, QString>> labels = {
        {" Windows Hello ", "Windows Hello"},
        {"WINDOWS HELLO", "Windows Hello"},
        {"", "Biometric authentication"},
        {"device biometrics", "Device authentication"},
        {"face id or touch id", "Face ID or Touch ID"},
        {" Empreinte digitale ", " Empreinte digitale "},
    };
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(securityBiometricLabel(en, label), text) << label;
    }
    // Statuses follow the same pattern: " Revoked " is recognised and "Paused" keeps its capital.
    // A blank status reads as active, in line with the snapshot's count of active sessions.
    const std::vector<std::pair<std::string, QString>> statuses = {{" Revoked ", "revoked"},
                                                                   {"", "active"},
                                                                   {"ACTIVE", "active"},
                                                                   {"expired", "expired"},
                                                                   {"Paused", "Paused"}};
    for (const auto& [status, text] : statuses) {
        EXPECT_EQ(securitySessionStatusLabel(en, status), text) << status;
    }
}

TEST(SecurityTexts, AlertsAndRecommendationsReadTheirCatalogueTexts) {
    AppLocalizationsEn en;
    SecuritySnapshot withHello;
    // The method is given in lower case, so the titles below also show that it goes through the
    // label lookup before it is put into a sentence.
    withHello.capability.availableMethods = {"windows hello"};
    const SecurityRecommendation biometrics{SecurityRecommendationType::enableBiometrics,
                                            SecuritySeverity::warning, "/security"};
    EXPECT_EQ(securityRecommendationTitle(en, biometrics, withHello), "Turn on Windows Hello");
    EXPECT_EQ(securityRecommendationDescription(en, biometrics, withHello),
              "Use Windows Hello for faster approvals and unlock fallback.");
    // The action label takes no snapshot, as its wording doesn't name the method.
    EXPECT_EQ(securityRecommendationActionLabel(en, biometrics), "Enable biometrics");
    const SecurityRecommendation trust{SecurityRecommendationType::trustDevice, SecuritySeverity::info,
                                       "/security/devices"};
    // The snapshot is passed here too, but this title doesn't depend on the biometric method.
    EXPECT_EQ(securityRecommendationTitle(en, trust, withHello), "Trust this device");

    // Without a detail the description falls back to a general sentence.
    const SecurityAlertItem noDetail{SecurityAlertType::remoteDataUnavailable, SecuritySeverity::info,
                                     std::nullopt};
    EXPECT_EQ(securityAlertTitle(en, noDetail), "Remote security data is partially unavailable");
    EXPECT_EQ(securityAlertDescription(en, noDetail),
              "Some remote security details are unavailable right now.");
    // A technical summary never reaches the screen as it is.
    const SecurityAlertItem network{SecurityAlertType::remoteDataUnavailable, SecuritySeverity::info,
                                    "NelvoApiException(status: null, code: NETWORK_ERROR, requestId: null)"};
    const QString sentence = securityAlertDescription(en, network);
    EXPECT_FALSE(sentence.contains("NelvoApiException")) << sentence.toStdString();
    // Needed beside the check above, which an empty text would pass as well.
    EXPECT_FALSE(sentence.isEmpty());
}

}  // namespace
}  // namespace nelvo
