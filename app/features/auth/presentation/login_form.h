#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace nelvo {

class AppLocalizations;

// The three fields of the sign-in form as typed.
struct LoginFormInput {
    QString tenantCode;
    QString credential;
    QString password;
};

// One error text per field; empty where the field is fine.
struct LoginFormErrors {
    QString tenantCode;
    QString credential;
    QString password;
    bool any() const { return !tenantCode.isEmpty() || !credential.isEmpty() || !password.isEmpty(); }
    bool operator==(const LoginFormErrors&) const = default;
};

// What a submit checks: the tenant code and the credential must hold more than blanks, the password
// must not be empty (blanks alone are a password).
LoginFormErrors validateLoginForm(const AppLocalizations& texts, const LoginFormInput& input);

// What the sign-in sends: tenant code and credential trimmed, the password exactly as typed, since
// that is how it was set and a trimmed one would never match a password ending in a blank.
struct LoginRequest {
    std::string credential;
    std::string password;
    std::string tenantCode;
    bool operator==(const LoginRequest&) const = default;
};
LoginRequest loginRequestFrom(const LoginFormInput& input);

// The page's two arrangements: compact (hero above the form) below 840 logical pixels.
struct LoginLayout {
    static constexpr int kCompactBelow = 840;
    static constexpr int kCompactMaxWidth = 520;
    static constexpr int kWideMaxWidth = 1200;
    static constexpr int kPanelGap = 16;
    static constexpr int kMargin = 24;

    bool compact = false;

    static LoginLayout forWidth(int availableWidth) { return LoginLayout{availableWidth < kCompactBelow}; }
    int maxContentWidth() const { return compact ? kCompactMaxWidth : kWideMaxWidth; }
    bool operator==(const LoginLayout&) const = default;
};

// The feature chips of the hero panel: four in the compact layout, ten in the wide one.
QStringList loginFeatureChips(const AppLocalizations& texts, const LoginLayout& layout);

}  // namespace nelvo
