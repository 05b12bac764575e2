#pragma once

#include "features/security/presentation/security_dialog.h"

#include <QCoroTask>

class QCheckBox;

namespace nelvo {

class NelvoButton;
class ProviderContainer;

struct SecurityReminderDecision {
    bool openSecurityCenter = false;
};

// The weekly nudge to finish setting up this device's protection: where the PIN, biometrics and
// passkeys stand, "Set up now" or "Later", and a box to stop the nudges for good. Only its two
// buttons close it, each storing the choice first; Escape is "Later".
class SecurityReminderDialog final : public SecurityDialog {
    Q_OBJECT

public:
    SecurityReminderDialog(ProviderContainer* container, QWidget* parent = nullptr);

    QCheckBox* dontShowAgainBox() const { return dontShowAgain_; }
    NelvoButton* laterButton() const { return later_; }
    NelvoButton* setUpNowButton() const { return setUpNow_; }
    // The chips' labels, in order.
    QStringList chipLabels() const;
    bool openSecurityCenter() const { return openSecurityCenter_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(bool openSecurityCenter);

    ProviderContainer* container_;
    QCheckBox* dontShowAgain_;
    NelvoButton* later_;
    NelvoButton* setUpNow_;
    QWidget* chips_;
    bool openSecurityCenter_ = false;
    bool closing_ = false;
};

QCoro::Task<SecurityReminderDecision> showSecurityReminderDialog(ProviderContainer* container,
                                                                 QWidget* parent);

}  // namespace nelvo
