#pragma once

#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_security_adapter.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;

// The form half of the sign-in page: the three fields, the language and theme choices, "Remember
// this device", the primary button and the secondary actions. It shows what it is given and
// reports presses; the page decides.
class LoginFormPanel final : public QFrame {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> submit;
        std::function<void()> passkey;
        std::function<void()> biometric;
        std::function<void()> continueWithDevice;
        std::function<void()> createBusiness;
        std::function<void(const QString&)> languageChosen;
        std::function<void(const QString&)> themeChosen;
        std::function<void(bool)> rememberToggled;
        // Any change of text or cursor in one of the three fields.
        std::function<void()> fieldEdited;
    };

    explicit LoginFormPanel(Actions actions, QWidget* parent = nullptr);

    LoginFormInput input() const;
    void setTenantCode(const QString& tenantCode);
    void setErrors(const LoginFormErrors& errors);
    // Puts the cursor in the first field with an error, or in the password field when none has one
    // (a refused sign-in), its text selected for retyping.
    void focusFieldNeedingAttention(const LoginFormErrors& errors);
    // Busy: the primary button shows its busy look and the passkey action waits.
    void setBusy(bool busy);
    void setSettings(const QString& languageCode, const QString& themeMode);
    void setSecurity(const LoginSecurityValues& values);
    void setPasswordShown(bool shown);
    bool passwordShown() const { return passwordShown_; }
    void retranslate(const AppLocalizations& texts);

    NelvoInputFrame* tenantField() const { return tenant_; }
    NelvoInputFrame* credentialField() const { return credential_; }
    NelvoInputFrame* passwordField() const { return password_; }
    NelvoButton* submitButton() const { return submit_; }
    NelvoButton* passkeyButton() const { return passkey_; }
    NelvoButton* biometricButton() const { return biometric_; }
    NelvoButton* continueWithDeviceButton() const { return continueWithDevice_; }
    NelvoButton* createBusinessButton() const { return createBusiness_; }
    NelvoDropdown* languageDropdown() const { return language_; }
    NelvoDropdown* themeDropdown() const { return theme_; }
    QCheckBox* rememberBox() const { return remember_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    NelvoInputFrame* addField(const char* objectName);
    void watchField(QLineEdit* editor);
    void updateEyeIcon();
    void setRememberChecked(bool checked);

    Actions actions_;
    bool passwordShown_ = false;
    bool busy_ = false;
    QLabel* title_;
    QLabel* subtitle_;
    NelvoInputFrame* tenant_;
    NelvoInputFrame* credential_;
    NelvoInputFrame* password_;
    QToolButton* eye_;
    NelvoDropdown* language_;
    NelvoDropdown* theme_;
    QCheckBox* remember_;
    QLabel* rememberSubtitle_;
    NelvoButton* submit_;
    NelvoButton* biometric_;
    NelvoButton* passkey_;
    NelvoButton* continueWithDevice_;
    NelvoButton* createBusiness_;
};

}  // namespace nelvo
