#pragma once

#include <QCoroTask>

#include <functional>

class QObject;

namespace nelvo {

class ProviderContainer;

// What the sign-in page shows of the device's local security state.
struct LoginSecurityValues {
    bool rememberThisDevice = true;
    bool canCheckBiometrics = false;
    bool isDeviceSupported = false;
    // The biometric preference is on and the device supports it.
    bool hasBiometricsEnabled = false;

    // "Biometric login" is offered only where the device can do biometrics at all.
    bool offersBiometricLogin() const { return canCheckBiometrics || isDeviceSupported; }
    bool operator==(const LoginSecurityValues&) const = default;
};

// The one place where the sign-in page meets the local security state: it reads the values above
// from the security controller and hands it a change of "Remember this device" (which it refuses
// while nobody is signed in, so on the sign-in page the box keeps the stored value).
class LoginSecurityAdapter {
public:
    explicit LoginSecurityAdapter(ProviderContainer* container) : container_(container) {}

    LoginSecurityValues current() const;
    // `callback` after every change while `context` lives.
    void listen(QObject* context, std::function<void(const LoginSecurityValues&)> callback) const;
    // Saves the preference in the local security state; fails when it cannot be saved.
    QCoro::Task<void> setRememberThisDevice(bool remember) const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
