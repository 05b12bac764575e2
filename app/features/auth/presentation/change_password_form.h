#pragma once

#include <QString>

namespace nelvo {

class AppLocalizations;
class NelvoApiException;

struct ChangePasswordInput {
    QString currentPassword;
    QString newPassword;
    QString confirmation;
};

// One error text per field; empty where the field is fine.
struct ChangePasswordErrors {
    QString currentPassword;
    QString newPassword;
    QString confirmation;
    bool any() const {
        return !currentPassword.isEmpty() || !newPassword.isEmpty() || !confirmation.isEmpty();
    }
    bool operator==(const ChangePasswordErrors&) const = default;
};

// Checked on submit, on the texts exactly as typed (they are sent that way): the current password
// must not be empty, the new one must be at least 12 characters, and the confirmation must equal it
// exactly.
ChangePasswordErrors validateChangePassword(const AppLocalizations& texts, const ChangePasswordInput& input);

// The banner's text for a refused change: the localised "current password is incorrect" when the
// service's message speaks of invalid or provided data, else the message as it came.
QString changePasswordBannerText(const AppLocalizations& texts, const NelvoApiException& error);

}  // namespace nelvo
