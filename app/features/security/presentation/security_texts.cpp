/*
 * Turns the security feature's error codes, statuses, alerts, recommendations and times into
 * sentences of the current language. The functions keep no state: each picks a text from the
 * AppLocalizations it is given. Values with a fixed set of cases go through a switch, while names
 * that arrive as free text are normalised, compared with known English names and passed through
 * when unknown. Two helpers are shared, so the same wording appears wherever it is needed: the
 * remaining-attempts text inside the invalid-passcode error, and the biometric label inside the
 * recommendations.
 */
#include "features/security/presentation/security_texts.h"

#include "core/errors/error_texts.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "features/security/domain/security_snapshot.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

namespace nelvo {

// The error's code alone picks the sentence, except for an invalid passcode, which also needs the
// attempts left and the lockout flag.
QString securityUnlockErrorText(const AppLocalizations& texts, const SecurityUnlockError& error) {
    switch (error.code) {
        case SecurityUnlockErrorCode::passcodeNotConfigured:
            return texts.securityErrorPasscodeNotConfigured();
        case SecurityUnlockErrorCode::passcodeInvalid:
            // One sentence is placed inside another: the attempts text becomes the argument of the
            // invalid-passcode text, so a translation has to read well with each of its variants.
            return texts.securityErrorPasscodeInvalid(
                securityRemainingAttemptsText(texts, error.remainingAttempts, error.lockedOut));
        case SecurityUnlockErrorCode::passcodeLockedOut:
            return texts.securityErrorPasscodeLockedOut();
        case SecurityUnlockErrorCode::biometricNotEnabled:
            return texts.securityErrorBiometricNotEnabled();
        case SecurityUnlockErrorCode::biometricUnavailable:
            return texts.securityErrorBiometricUnavailable();
        // This case leaves the switch and shares the final return, which also gives a value
        // outside the enumeration a text. With no default label, a compiler that warns about
        // unhandled enumerators can point out a new code.
        case SecurityUnlockErrorCode::biometricIncomplete:
            break;
    }
    return texts.securityErrorBiometricIncomplete();
}

// The lockout flag wins over the number: 3 attempts left with lockedOut set still reads as locked.
// Otherwise 3 gives the counted text, 1 the singular one, and 0 or less the locked one.
QString securityRemainingAttemptsText(const AppLocalizations& texts, std::optional<int> remaining,
                                      bool lockedOut) {
    // An unknown number is treated as 0 and so reads as locked, not as a count.
    const int count = remaining.value_or(0);
    if (lockedOut || count <= 0) {
        return texts.securityErrorDeviceTemporarilyLocked();
    }
    return count == 1 ? texts.securityErrorOneAttemptRemaining()
                      : texts.securityErrorAttemptsRemaining(count);
}

// Only the comparison uses the trimmed lower-case form: " Face ID " is matched as "face id". Whole
// names are compared, so "face id or touch id" is not caught by the earlier "face id" test and the
// order of the tests does not matter.
QString securityBiometricLabel(const AppLocalizations& texts, const std::string& label) {
    const QString original = QString::fromStdString(label);
    const QString name = original.trimmed().toLower();
    // A missing name and the general English name both get the general label, so a sentence built
    // around it never has a gap.
    if (name.isEmpty() || name == QLatin1String("biometric authentication")) {
        return texts.securityBiometricGenericLabel();
    }
    if (name == QLatin1String("face id")) {
        return texts.securityBiometricFaceIdLabel();
    }
    if (name == QLatin1String("fingerprint")) {
        return texts.securityBiometricFingerprintLabel();
    }
    if (name == QLatin1String("iris")) {
        return texts.securityBiometricIrisLabel();
    }
    if (name == QLatin1String("secure biometrics")) {
        return texts.securityBiometricSecureLabel();
    }
    // Two incoming names share one label here.
    if (name == QLatin1String("device biometrics") || name == QLatin1String("device authentication")) {
        return texts.securityBiometricDeviceLabel();
    }
    if (name == QLatin1String("windows hello")) {
        return texts.securityBiometricWindowsHelloLabel();
    }
    if (name == QLatin1String("touch id")) {
        return texts.securityBiometricTouchIdLabel();
    }
    if (name == QLatin1String("face id or touch id")) {
        return texts.securityBiometricFaceOrTouchLabel();
    }
    if (name == QLatin1String("system authentication")) {
        return texts.securityBiometricSystemAuthLabel();
    }
    // An unknown name is returned as it arrived, with its capitals and any surrounding spaces, not
    // in the lower-case form used for matching.
    return original;
}

// Readiness is tested first, so a user with a passkey sees "ready" even on a computer where no
// prompt is available.
QString securityPasskeyStatusText(const AppLocalizations& texts, bool passkeysReady, bool promptAvailable) {
    if (passkeysReady) {
        return texts.securityStatusPasskeysReady();
    }
    return promptAvailable ? texts.securityStatusPasskeysAvailable()
                           : texts.securityStatusPasskeysUnavailable();
}

// Follows the same matching as securityBiometricLabel: " Revoked " finds its translation, while an
// unknown status such as "Paused" is shown unchanged.
QString securitySessionStatusLabel(const AppLocalizations& texts, const std::string& status) {
    const QString original = QString::fromStdString(status);
    const QString name = original.trimmed().toLower();
    // An empty status reads as active, so a session record without one is not shown with a blank
    // label.
    if (name.isEmpty() || name == QLatin1String("active")) {
        return texts.securityStatusActive();
    }
    if (name == QLatin1String("revoked")) {
        return texts.securityStatusRevoked();
    }
    if (name == QLatin1String("expired")) {
        return texts.securityStatusExpired();
    }
    return original;
}

// The title depends on the type alone; alert.detail plays a part only in securityAlertDescription.
// The two switches need the same cases, or a new type would get the "no suspicious activity" text
// from one of them.
QString securityAlertTitle(const AppLocalizations& texts, const SecurityAlertItem& alert) {
    switch (alert.type) {
        case SecurityAlertType::passcodeLockedOut:
            return texts.securityAlertPasscodeLockedOutTitle();
        case SecurityAlertType::multipleActiveSessions:
            return texts.securityAlertMultipleSessionsTitle();
        case SecurityAlertType::remoteDataUnavailable:
            return texts.securityAlertRemoteDataUnavailableTitle();
        case SecurityAlertType::noSuspiciousActivity:
            break;
    }
    return texts.securityAlertNoSuspiciousActivityTitle();
}

// Only the remote-data alert looks at the detail.
QString securityAlertDescription(const AppLocalizations& texts, const SecurityAlertItem& alert) {
    switch (alert.type) {
        case SecurityAlertType::passcodeLockedOut:
            return texts.securityAlertPasscodeLockedOutDescription();
        case SecurityAlertType::multipleActiveSessions:
            return texts.securityAlertMultipleSessionsDescription();
        case SecurityAlertType::remoteDataUnavailable:
            // The detail is a technical summary; the user gets its sentence.
            if (alert.detail && !alert.detail->empty()) {
                return NelvoErrorText::forText(errorTextsFrom(texts), QString::fromStdString(*alert.detail));
            }
            // Reached when the detail is missing or empty, so the alert still has a description.
            return texts.securityAlertRemoteDataUnavailableDescription();
        case SecurityAlertType::noSuspiciousActivity:
            break;
    }
    return texts.securityAlertNoSuspiciousActivityDescription();
}

namespace {

// Used by both the title and the description of the biometrics recommendation, so the two name the
// method alike.
QString biometricLabelOf(const AppLocalizations& texts, const SecuritySnapshot& snapshot) {
    return securityBiometricLabel(texts, snapshot.capability.primaryLabel());
}

}  // namespace

// The snapshot is read only for the biometrics case, where the title names the method this device
// reports. Review sessions is the fallback here and in the two functions below, so a new type has
// to be added to all three to get matching title, description and button.
QString securityRecommendationTitle(const AppLocalizations& texts,
                                    const SecurityRecommendation& recommendation,
                                    const SecuritySnapshot& snapshot) {
    switch (recommendation.type) {
        case SecurityRecommendationType::addPasscode:
            return texts.securityRecommendationAddPasscodeTitle();
        case SecurityRecommendationType::enableBiometrics:
            return texts.securityRecommendationEnableBiometricsTitle(biometricLabelOf(texts, snapshot));
        case SecurityRecommendationType::trustDevice:
            return texts.securityRecommendationTrustDeviceTitle();
        case SecurityRecommendationType::preparePasskeys:
            return texts.securityRecommendationPreparePasskeysTitle();
        case SecurityRecommendationType::reviewSessions:
            break;
    }
    return texts.securityRecommendationReviewSessionsTitle();
}

// Has to name the same method as the title, hence the same label helper.
QString securityRecommendationDescription(const AppLocalizations& texts,
                                          const SecurityRecommendation& recommendation,
                                          const SecuritySnapshot& snapshot) {
    switch (recommendation.type) {
        case SecurityRecommendationType::addPasscode:
            return texts.securityRecommendationAddPasscodeDescription();
        case SecurityRecommendationType::enableBiometrics:
            return texts.securityRecommendationEnableBiometricsDescription(biometricLabelOf(texts, snapshot));
        case SecurityRecommendationType::trustDevice:
            return texts.securityRecommendationTrustDeviceDescription();
        case SecurityRecommendationType::preparePasskeys:
            return texts.securityRecommendationPreparePasskeysDescription();
        case SecurityRecommendationType::reviewSessions:
            break;
    }
    return texts.securityRecommendationReviewSessionsDescription();
}

// Needs no snapshot, because the button texts name no biometric method.
QString securityRecommendationActionLabel(const AppLocalizations& texts,
                                          const SecurityRecommendation& recommendation) {
    switch (recommendation.type) {
        case SecurityRecommendationType::addPasscode:
            return texts.securityRecommendationAddPasscodeAction();
        case SecurityRecommendationType::enableBiometrics:
            return texts.securityRecommendationEnableBiometricsAction();
        case SecurityRecommendationType::trustDevice:
            return texts.securityRecommendationTrustDeviceAction();
        case SecurityRecommendationType::preparePasskeys:
            return texts.securityRecommendationPreparePasskeysAction();
        case SecurityRecommendationType::reviewSessions:
            break;
    }
    return texts.securityRecommendationReviewSessionsAction();
}

// Looks up the texts that belong to the context object and leaves the formatting to the overload
// below.
QString formatSecurityDateTime(const QObject* context, const std::optional<DateTime>& value) {
    return formatSecurityDateTime(localizationsOf(context), value);
}

QString formatSecurityDateTime(const AppLocalizations& texts, const std::optional<DateTime>& value) {
    if (!value) {
        return texts.securityValueNotAvailable();
    }
    FormatContext context;
    // The locale is taken from the texts themselves, so the date and the words around it are in
    // the same language.
    context.locale = NelvoLocale::parse(texts.localeName.toStdString());
    // Converted before formatting: a time held as 03:30 UTC reads 05:30 on a computer set to
    // UTC+2.
    return formatDateTime(context, value->toLocal(), true);
}

}  // namespace nelvo
