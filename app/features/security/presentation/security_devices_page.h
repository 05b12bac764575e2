#pragma once

#include "features/security/presentation/security_page_frame.h"

#include <string>

namespace nelvo {

class NelvoButton;
struct PasskeyCredentialSnapshot;

// "/security/devices": the account's devices (local aliases and trust marks,
// revoking one on the service) and the user's passkeys (passkey-ready mode,
// adding one with the platform's prompt, removing one).
class SecurityDevicesPage final : public SecurityPageFrame {
    Q_OBJECT

public:
    explicit SecurityDevicesPage(ProviderContainer* container, QWidget* parent = nullptr);

    bool isRegistering() const { return registering_; }

    void rename(const std::string& deviceUuid, const QString& currentLabel);
    void toggleTrust(const std::string& deviceUuid, bool trusted);
    void revoke(const std::string& deviceId);
    void addPasskey();
    void removePasskey(const std::string& passkeyId, const QString& name);

protected:
    void build(QVBoxLayout* column) override;

private:
    QWidget* deviceMenu(const std::string& deviceUuid, const std::string& deviceId, const QString& label,
                        bool trusted, bool full);
    void registrationDone();

    bool registering_ = false;
};

}  // namespace nelvo
