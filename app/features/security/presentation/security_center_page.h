#pragma once

#include "features/security/domain/security_preferences.h"
#include "features/security/presentation/security_center_controller.h"
#include "features/security/presentation/security_page_frame.h"

#include <functional>

class QCheckBox;

namespace nelvo {

struct SecurityPreferences;

// "/security": the protection state of the signed-in user on this device
// (score, trusted devices, sessions, chips), the passcode entry, the lock and
// biometric switches, recommendations, alerts, passkey-ready mode and the
// latest session. Everything comes from the controller's snapshot.
class SecurityCenterPage final : public SecurityPageFrame {
    Q_OBJECT

public:
    using Navigate = std::function<void(const QString& location)>;

    SecurityCenterPage(ProviderContainer* container, Navigate navigate, QWidget* parent = nullptr);

    // The passcode entry: change when the stored record holds a passcode, else
    // create.
    void openPasscodeEntry();
    // Approval, then the passcode dialog in remove mode.
    void removePasscode();
    // One switch of the protection controls; turning a protection off with a
    // passcode set asks for approval first, and a refusal leaves it on.
    void setRequireUnlockOnLaunch(bool on);
    void setAutoLock(bool on);
    void setRequireApproval(bool on);
    void setInactivityMinutes(int minutes);

protected:
    void build(QVBoxLayout* column) override;

private:
    void savePreferences(SecurityPreferences::Changes changes, bool weakens);
    QWidget* overview();
    QWidget* protectionControls();
    QWidget* biometrics();
    QWidget* recommendations();
    QWidget* alerts();
    QWidget* passkeys();
    QWidget* latestSession();

    SecurityCenterController controller_;
    Navigate navigate_;
};

}  // namespace nelvo
