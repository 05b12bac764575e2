#pragma once

#include "features/security/presentation/security_dialog.h"

#include <QCoroTask>

class QLabel;
class QLineEdit;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class ProviderContainer;
class SecurityPanel;

// Asks the device's user to prove again who they are before a sensitive security action: the
// local PIN or passcode, or the biometric prompt when it is on. Closes with accept() when verified,
// reject() on Cancel or Escape.
class SecurityActionApprovalDialog final : public SecurityDialog {
    Q_OBJECT

public:
    SecurityActionApprovalDialog(ProviderContainer* container, const QString& title, const QString& message,
                                 QWidget* parent = nullptr);

    QLineEdit* codeField() const;
    NelvoButton* continueButton() const { return continue_; }
    NelvoButton* cancelButton() const { return cancel_; }
    NelvoButton* biometricButton() const { return biometric_; }
    QString errorText() const;
    bool isBusy() const { return busy_; }

    void checkPasscode();
    void checkBiometric();

private:
    void render();
    void setBusy(bool busy);
    void failed(const QString& fallback);

    ProviderContainer* container_;
    QString title_;
    NelvoInputFrame* code_;
    QLabel* error_;
    NelvoButton* biometric_;
    NelvoButton* cancel_;
    NelvoButton* continue_;
    bool busy_ = false;
};

// True when the user was verified, or when nothing is to verify: the sensitive-action preference
// is off or no passcode is set. The decision rests on the user's loaded lock record: while it is
// still loading this waits for it, and a record that cannot be loaded answers false.
QCoro::Task<bool> showSecurityActionApprovalDialog(ProviderContainer* container, QWidget* parent,
                                                   QString title, QString message);

}  // namespace nelvo
