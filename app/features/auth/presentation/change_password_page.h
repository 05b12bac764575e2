/*
 * Declares the password change screen as one widget that keeps pointers to its three input frames,
 * the banner, the strength meter, the checklist and two buttons. The public getters hand those
 * parts out, while the work itself goes through private methods. The rating of the new password is
 * held here as well as in the meter.
 */
#pragma once

#include "core/session/app_session.h"
#include "core/state/async_value.h"
#include "features/auth/presentation/change_password_strength.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace nelvo {

// Forward declarations are enough because the class holds pointers to these types; code that calls
// into them must include their headers itself.
class ChangePasswordRequirementsHint;
class ChangePasswordStrengthMeter;
class LoginErrorBanner;
class NelvoButton;
class NelvoInputFrame;
class ProviderContainer;

// The screen of "/change-password", where a user whose password must change sets a new one (with a
// live strength meter and checklist) or gives up and signs out. Passwords go exactly as typed.
class ChangePasswordPage final : public QWidget {
    Q_OBJECT

public:
    explicit ChangePasswordPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~ChangePasswordPage() override;

    // The getters are const only for the page: the returned widget can still be changed by the
    // caller.
    NelvoInputFrame* currentField() const { return current_; }
    NelvoInputFrame* newField() const { return new_; }
    NelvoInputFrame* confirmationField() const { return confirmation_; }
    NelvoButton* applyButton() const { return apply_; }
    NelvoButton* backButton() const { return back_; }
    LoginErrorBanner* banner() const { return banner_; }
    ChangePasswordStrengthMeter* meter() const { return meter_; }
    ChangePasswordRequirementsHint* requirements() const { return requirements_; }
    PasswordStrength strength() const { return strength_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using SessionState = AsyncValue<std::optional<AppSession>>;

    NelvoInputFrame* addPasswordField(const char* objectName);
    void newPasswordChanged();
    void submit();
    void backToLogin();
    void render();
    void retranslate();

    ProviderContainer* container_;
    // Begins as empty, the value the meter begins with too, so both agree before anything is
    // typed.
    PasswordStrength strength_ = PasswordStrength::empty;
    QWidget* card_;
    QLabel* title_;
    QLabel* subtitle_;
    LoginErrorBanner* banner_;
    NelvoInputFrame* current_;
    NelvoInputFrame* new_;
    NelvoInputFrame* confirmation_;
    ChangePasswordStrengthMeter* meter_;
    ChangePasswordRequirementsHint* requirements_;
    NelvoButton* apply_;
    NelvoButton* back_;
};

}  // namespace nelvo
