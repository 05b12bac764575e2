/*
 * Offers the Windows passkey prompt as an awaitable service that takes and returns JSON. Each
 * ceremony parses its request and takes the window handle on the calling thread, then runs the
 * blocking prompt on a pool thread. Once that finishes, an outcome other than done becomes an
 * exception, and a good answer is turned into JSON. On other systems the factory returns null.
 */
#include "platform/passkeys/windows_passkey_authenticator.h"

#ifdef _WIN32

#include "platform/passkey_cancelled.h"
#include "platform/passkeys/webauthn_json.h"
#include "platform/passkeys/webauthn_win32.h"

#include <QCoroFuture>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace nelvo {

namespace {

// The prompt's owner: the window's native handle, taken on the interface thread.
void* nativeWindowOf(const QPointer<QWidget>& window) {
    // A QPointer turns null once its widget is destroyed, and the prompt then falls back to the
    // foreground window.
    return window ? reinterpret_cast<void*>(window->window()->winId()) : nullptr;
}

// Returns only for done, so code after it may rely on answer.value. A cancelled prompt has its own
// exception type, which lets callers tell it from a failure.
template <class T>
void raiseUnlessDone(const WebAuthnAnswer<T>& answer) {
    switch (answer.outcome) {
        case WebAuthnOutcome::done:
            return;
        case WebAuthnOutcome::cancelled:
            throw PasskeyCancelled();
        case WebAuthnOutcome::unavailable:
            throw PlatformServiceUnavailable(platformServiceKindName(PlatformServiceKind::Passkeys));
        case WebAuthnOutcome::failed:
            break;
    }
    throw std::runtime_error("The passkey prompt failed: " + answer.error);
}

class WindowsPasskeyAuthenticator final : public PasskeyAuthenticator {
public:
    explicit WindowsPasskeyAuthenticator(QWidget* window) : window_(window) {}

    bool isAvailable() const override { return webAuthnApiAvailable(); }

    QCoro::Task<Json> getAssertion(Json request) override {
        const WebAuthnAssertionRequest read = webAuthnAssertionRequestOf(request);
        void* owner = nativeWindowOf(window_);
        // The lambda holds copies, so the pool thread touches neither the widget nor this object.
        QFuture<WebAuthnAnswer<WebAuthnAsserted>> prompt =
            QtConcurrent::run([read, owner] { return webAuthnGetAssertion(owner, read); });
        const WebAuthnAnswer<WebAuthnAsserted> answer = co_await prompt;
        raiseUnlessDone(answer);
        co_return webAuthnAssertionJson(answer.value, read.clientDataJson);
    }

    QCoro::Task<Json> createCredential(Json options) override {
        const WebAuthnCreationRequest read = webAuthnCreationRequestOf(options);
        void* owner = nativeWindowOf(window_);
        QFuture<WebAuthnAnswer<WebAuthnCreated>> prompt =
            QtConcurrent::run([read, owner] { return webAuthnMakeCredential(owner, read); });
        const WebAuthnAnswer<WebAuthnCreated> answer = co_await prompt;
        raiseUnlessDone(answer);
        // The client data must be the text the prompt was given, since that is what was hashed.
        co_return webAuthnRegistrationJson(answer.value, read.clientDataJson);
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

std::shared_ptr<PasskeyAuthenticator> makeWindowsPasskeyAuthenticator(QWidget* window) {
    return std::make_shared<WindowsPasskeyAuthenticator>(window);
}

}  // namespace nelvo

#else

namespace nelvo {

// Callers must check for null before registering the result.
std::shared_ptr<PasskeyAuthenticator> makeWindowsPasskeyAuthenticator(QWidget* /*window*/) {
    return nullptr;
}

}  // namespace nelvo

#endif  // _WIN32
