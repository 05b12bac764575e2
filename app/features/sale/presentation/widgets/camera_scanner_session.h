#pragma once

#include "core/time/one_shot_timer.h"
#include "features/barcodes/barcodes.h"
#include "platform/camera/camera_platform.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

class PreferencesStore;

enum class CameraScannerPermissionState { checking, granted, denied, unsupported };

// The scanner's own banner texts, in the page's language.
struct CameraScannerTexts {
    QString barcodeNotFoundTitle{};
    QString noBarcodeInPhotoMessage{};
    QString scannerErrorTitle{};
    QString scannerErrorMessage{};
};

// Everything the camera scanner page does apart from drawing: cameras, capture and decode, typed
// codes, banners, orientation. It lives as long as the page; steps that resume after the page is
// gone end without touching anything.
class CameraScannerSession final : public QObject {
    Q_OBJECT
public:
    using CodeHandler = std::function<QCoro::Task<CaptureDecodeOutcome>(const QString& code)>;
    using ErrorSink = std::function<void(std::exception_ptr)>;

    static constexpr std::chrono::milliseconds kBannerDuration{1400};

    CameraScannerSession(std::shared_ptr<CameraPlatform> cameras, PreferencesStore& preferences,
                         CodeHandler onCodeCaptured, CameraScannerTexts texts, OneShotTimerFactory timers,
                         ErrorSink reportError, QObject* parent = nullptr);
    ~CameraScannerSession() override;

    // Loads the stored orientation and starts the first camera.
    void start();

    CameraScannerPermissionState permissionState() const { return state_; }
    const std::vector<CameraDescription>& cameras() const { return cameras_; }
    int cameraIndex() const { return cameraIndex_; }
    CameraController* controller() const { return controller_.get(); }
    bool switching() const { return switching_; }
    bool capturing() const { return capturing_; }
    int rotationQuarterTurns() const { return rotation_; }
    bool mirrored() const { return mirrored_; }
    const std::optional<CameraScannerFeedback>& banner() const { return banner_; }
    const std::optional<QString>& highlightLineKey() const { return highlightLineKey_; }

    bool canSwitchCamera() const { return cameras_.size() >= 2 && !switching_; }
    bool canCapture() const { return state_ == CameraScannerPermissionState::granted && !capturing_; }

    void switchCamera();
    // Starts the camera in use again, after it failed to start.
    void retry();
    // Takes one photo and decodes it; a second press while one is in progress does nothing.
    void capture();
    // A code the cashier typed (already trimmed, not empty).
    void submitTypedCode(const QString& code);
    void rotate();
    void toggleMirror();
    void showFeedback(const std::optional<CameraScannerFeedback>& feedback);

signals:
    void changed();
    // The handler asked to close the scanner.
    void closeRequested();

private:
    QCoro::Task<void> initialiseCameras();
    QCoro::Task<void> startCamera(int index);
    QCoro::Task<void> switchToNextCamera();
    QCoro::Task<void> captureAndDecode();
    QCoro::Task<void> handleTypedCode(QString code);
    void applyOutcome(const CaptureDecodeOutcome& outcome);

    std::shared_ptr<CameraPlatform> cameraPlatform_;
    PreferencesStore& preferences_;
    CodeHandler onCodeCaptured_;
    CameraScannerTexts texts_;
    std::unique_ptr<OneShotTimer> bannerTimer_;
    ErrorSink reportError_;

    std::vector<CameraDescription> cameras_;
    std::unique_ptr<CameraController> controller_;
    int cameraIndex_ = 0;
    CameraScannerPermissionState state_ = CameraScannerPermissionState::checking;
    bool switching_ = false;
    bool capturing_ = false;
    std::optional<CameraScannerFeedback> banner_;
    std::optional<QString> highlightLineKey_;
    int rotation_ = 0;
    bool mirrored_ = false;
};

}  // namespace nelvo
