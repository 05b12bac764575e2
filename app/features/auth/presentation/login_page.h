#pragma once

#include "core/session/app_session.h"
#include "core/state/async_value.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_security_adapter.h"

#include <QWidget>

#include <functional>

#include <exception>
#include <optional>

class QBoxLayout;
class QScrollArea;

namespace nelvo {

class LoginFormPanel;
class LoginHeroPanel;
class ProviderContainer;

// The screen of "/login": signs in with a store code, a credential and a password, or with a
// passkey, and lets the user pick language and theme first. It never navigates: once the session
// controller publishes a session the router moves on.
class LoginPage final : public QWidget {
    Q_OBJECT

public:
    using Navigate = std::function<void(const QString& location)>;

    // `navigate` leads to other routes (the registration); empty, the page leads nowhere.
    explicit LoginPage(ProviderContainer* container, Navigate navigate = {}, QWidget* parent = nullptr);
    ~LoginPage() override;

    LoginHeroPanel* hero() const { return hero_; }
    LoginFormPanel* form() const { return form_; }
    const LoginLayout& layoutMode() const { return layout_; }
    // The language the sign-in reports for this device: the chosen one, or the screen's for "system".
    QString signInLanguageCode() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using SessionState = AsyncValue<std::optional<AppSession>>;

    void submit();
    void signInWithPasskey();
    void afterPasskey();
    void afterPasswordSignIn();
    void showBiometricInfo();
    void showContinueWithDeviceInfo();
    void rememberToggled(bool remember);
    void clearSessionError();
    void render();
    void renderSettings();
    void applyLayout();
    void retranslate();

    ProviderContainer* container_;
    LoginSecurityAdapter security_;
    LoginLayout layout_{false};
    bool layoutApplied_ = false;
    bool submitting_ = false;
    // What the last submit checked: its field errors are worded again in a newly chosen language.
    std::optional<LoginFormInput> checkedInput_;
    // The failure of this page's last password sign-in when it was no refusal of the service.
    std::exception_ptr passwordFailure_;
    QScrollArea* scroll_;
    QWidget* row_;
    QBoxLayout* rowLayout_;
    LoginHeroPanel* hero_;
    LoginFormPanel* form_;
};

}  // namespace nelvo
