/*
 * Carries the preferences to and from JSON and makes changed copies of them. The keys read by
 * fromJson and written by toJson have to match, or a setting would return to its default after
 * being saved and loaded. A new field therefore belongs in both, and in copyWith if it can be
 * changed.
 */
#include "features/security/domain/security_preferences.h"

#include "core/json/json_local_read.h"

#include <algorithm>

namespace nelvo {

SecurityPreferences SecurityPreferences::copyWith(const Changes& c) const {
    // Starting from a full copy carries over biometricForSensitiveActions, which Changes does not
    // offer.
    SecurityPreferences next = *this;
    // An empty optional means unchanged, while a contained false is a real change:
    // {.requireUnlockOnLaunch = false} switches that one off and leaves the others alone.
    next.requireUnlockOnLaunch = c.requireUnlockOnLaunch.value_or(requireUnlockOnLaunch);
    next.autoLockEnabled = c.autoLockEnabled.value_or(autoLockEnabled);
    // The range is applied in fromJson only: 500 given here stays 500 in memory and in the JSON,
    // and reads back as 120.
    next.inactivityMinutes = c.inactivityMinutes.value_or(inactivityMinutes);
    next.biometricEnabled = c.biometricEnabled.value_or(biometricEnabled);
    next.biometricPromptOnLaunch = c.biometricPromptOnLaunch.value_or(biometricPromptOnLaunch);
    next.requireUnlockForSensitiveActions =
        c.requireUnlockForSensitiveActions.value_or(requireUnlockForSensitiveActions);
    next.rememberThisDevice = c.rememberThisDevice.value_or(rememberThisDevice);
    next.trustCurrentDevice = c.trustCurrentDevice.value_or(trustCurrentDevice);
    next.dontShowReminderAgain = c.dontShowReminderAgain.value_or(dontShowReminderAgain);
    next.passkeyEnabled = c.passkeyEnabled.value_or(passkeyEnabled);
    next.passkeyReady = c.passkeyReady.value_or(passkeyReady);
    return next;
}

SecurityPreferences SecurityPreferences::fromJson(const Json& json) {
    using json_local::flag;
    // A default-made object supplies the fallback for each read, so the defaults are kept in one
    // place, the member initialisers.
    const SecurityPreferences d;
    SecurityPreferences p;
    p.requireUnlockOnLaunch = flag(json, "require_unlock_on_launch", d.requireUnlockOnLaunch);
    p.autoLockEnabled = flag(json, "auto_lock_enabled", d.autoLockEnabled);
    // Clamped as a 64-bit number before the cast to int, so a huge stored value becomes 120
    // instead of being cut to some unrelated number. A stored 0 becomes 1.
    p.inactivityMinutes = static_cast<int>(std::clamp<std::int64_t>(
        json_local::integer(json, "inactivity_minutes", d.inactivityMinutes), 1, 120));
    p.biometricEnabled = flag(json, "biometric_enabled", d.biometricEnabled);
    p.biometricPromptOnLaunch = flag(json, "biometric_prompt_on_launch", d.biometricPromptOnLaunch);
    p.biometricForSensitiveActions =
        flag(json, "biometric_for_sensitive_actions", d.biometricForSensitiveActions);
    p.requireUnlockForSensitiveActions =
        flag(json, "require_unlock_for_sensitive_actions", d.requireUnlockForSensitiveActions);
    p.rememberThisDevice = flag(json, "remember_this_device", d.rememberThisDevice);
    p.trustCurrentDevice = flag(json, "trust_current_device", d.trustCurrentDevice);
    p.dontShowReminderAgain = flag(json, "dont_show_reminder_again", d.dontShowReminderAgain);
    p.passkeyEnabled = flag(json, "passkey_enabled", d.passkeyEnabled);
    p.passkeyReady = flag(json, "passkey_ready", d.passkeyReady);
    return p;
}

// Writes every field, even those still at their default, so a default changed later does not alter
// preferences already stored.
Json SecurityPreferences::toJson() const {
    Json json = Json::object();
    json["require_unlock_on_launch"] = requireUnlockOnLaunch;
    json["auto_lock_enabled"] = autoLockEnabled;
    json["inactivity_minutes"] = inactivityMinutes;
    json["biometric_enabled"] = biometricEnabled;
    json["biometric_prompt_on_launch"] = biometricPromptOnLaunch;
    json["biometric_for_sensitive_actions"] = biometricForSensitiveActions;
    json["require_unlock_for_sensitive_actions"] = requireUnlockForSensitiveActions;
    json["remember_this_device"] = rememberThisDevice;
    json["trust_current_device"] = trustCurrentDevice;
    json["dont_show_reminder_again"] = dontShowReminderAgain;
    json["passkey_enabled"] = passkeyEnabled;
    json["passkey_ready"] = passkeyReady;
    return json;
}

}  // namespace nelvo
