#pragma once

#include "core/time/date_time.h"
#include "features/security/domain/security_findings.h"
#include "features/security/domain/security_unlock_error.h"

#include <QString>

#include <optional>
#include <string>

class QObject;

namespace nelvo {

class AppLocalizations;
struct SecuritySnapshot;

// The one place where the security feature's values become words, so each reads the same on every
// screen.
QString securityUnlockErrorText(const AppLocalizations& texts, const SecurityUnlockError& error);
QString securityRemainingAttemptsText(const AppLocalizations& texts, std::optional<int> remaining,
                                      bool lockedOut);
// A name the catalogue knows (in its English lower-case form, trimmed) gives the catalogue's
// label; any other, such as a kind named in the system's own language, stays as it came.
QString securityBiometricLabel(const AppLocalizations& texts, const std::string& label);
QString securitySessionStatusLabel(const AppLocalizations& texts, const std::string& status);
// The passkey status: ready once the user has a passkey; else whether this computer can make one
// at all, so a computer without a passkey prompt never reads "available".
QString securityPasskeyStatusText(const AppLocalizations& texts, bool passkeysReady, bool promptAvailable);
QString securityAlertTitle(const AppLocalizations& texts, const SecurityAlertItem& alert);
QString securityAlertDescription(const AppLocalizations& texts, const SecurityAlertItem& alert);
QString securityRecommendationTitle(const AppLocalizations& texts,
                                    const SecurityRecommendation& recommendation,
                                    const SecuritySnapshot& snapshot);
QString securityRecommendationDescription(const AppLocalizations& texts,
                                          const SecurityRecommendation& recommendation,
                                          const SecuritySnapshot& snapshot);
QString securityRecommendationActionLabel(const AppLocalizations& texts,
                                          const SecurityRecommendation& recommendation);

// A security time as the screens show it: the local time in the language's medium date and
// hours:minutes ("Dec 14, 2026 05:30"), or "Not available" in that language.
QString formatSecurityDateTime(const QObject* context, const std::optional<DateTime>& value);
QString formatSecurityDateTime(const AppLocalizations& texts, const std::optional<DateTime>& value);

}  // namespace nelvo
