/*
 * Runs the scanner's cameras, photo decoding, typed codes and banner as guarded coroutines, and
 * emits a change signal whenever state that the page shows has moved. Starting lists the cameras
 * and then opens the first; switching and retrying go through the same camera start. Codes from
 * photos and from typing reach one handler, whose outcome sets the banner and the highlighted line
 * and may ask for the scanner to close. The switching and capturing flags are set before their
 * coroutine starts, which keeps a second press from overlapping the first.
 */
#include "features/sale/presentation/widgets/camera_scanner_session.h"

#include "core/async/start_guarded.h"
#include "features/sale/domain/scanner/camera_orientation_prefs.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "platform/camera/photo_barcode_decoder.h"
#include "platform/preferences_store.h"

#include <QFile>
#include <QPointer>

namespace nelvo {

CameraScannerSession::CameraScannerSession(std::shared_ptr<CameraPlatform> cameras,
                                           PreferencesStore& preferences, CodeHandler onCodeCaptured,
                                           CameraScannerTexts texts, OneShotTimerFactory timers,
                                           ErrorSink reportError, QObject* parent)
    : QObject(parent),
      cameraPlatform_(std::move(cameras)),
      preferences_(preferences),
      onCodeCaptured_(std::move(onCodeCaptured)),
      texts_(std::move(texts)),
      bannerTimer_(timers ? timers() : makeQtOneShotTimer()),
      reportError_(std::move(reportError)) {}

CameraScannerSession::~CameraScannerSession() {
    bannerTimer_->cancel();
}

void CameraScannerSession::start() {
    const CameraOrientation orientation = CameraOrientationPrefs::load(preferences_);
    // The stored mirror flag is not applied: mirroring follows the lens of each camera started.
    rotation_ = orientation.rotationQuarterTurns;
    emit changed();
    startGuarded(this, initialiseCameras(), {}, reportError_, "camera scanner start");
}

// The guarded pointer is taken before the first await, since the session may be destroyed while
// the platform answers; members may be touched afterwards only if it is still set.
QCoro::Task<void> CameraScannerSession::initialiseCameras() {
    QPointer<CameraScannerSession> self(this);
    std::vector<CameraDescription> listed;
    try {
        // No camera service on this platform: no cameras.
        if (cameraPlatform_) {
            listed = co_await cameraPlatform_->availableCameras();
        }
    } catch (...) {
        posLogger().warning("scanner_cameras_unlisted", nullptr, errorText(std::current_exception()));
        // A failed listing is only logged and then treated like a device without cameras, ending
        // in the unsupported state.
        listed.clear();
    }
    if (!self) {
        co_return;
    }
    cameras_ = std::move(listed);
    if (cameras_.empty()) {
        state_ = CameraScannerPermissionState::unsupported;
        emit changed();
        co_return;
    }
    co_await startCamera(0);
}

QCoro::Task<void> CameraScannerSession::startCamera(int index) {
    QPointer<CameraScannerSession> self(this);
    // A copy, because it is read again after the await, when a reference into the list might no
    // longer be valid.
    const CameraDescription camera = cameras_.at(std::size_t(index));
    // The new controller stays local until it has initialised, so a failed start leaves the
    // previous controller and index in place and only the state turns to denied.
    std::unique_ptr<CameraController> next = cameraPlatform_->createController(camera);
    try {
        co_await next->initialize();
    } catch (const CameraException&) {
        next.reset();
        if (self) {
            state_ = CameraScannerPermissionState::denied;
            emit changed();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    controller_ = std::move(next);
    cameraIndex_ = index;
    state_ = CameraScannerPermissionState::granted;
    // Each successful start sets mirroring from the lens again, which discards a flip the cashier
    // made by hand.
    mirrored_ = camera.lensDirection == CameraLensDirection::front;
    emit changed();
}

void CameraScannerSession::switchCamera() {
    if (!canSwitchCamera()) {
        return;
    }
    switching_ = true;
    emit changed();
    startGuarded(this, switchToNextCamera(), {}, reportError_, "camera switch");
}

QCoro::Task<void> CameraScannerSession::switchToNextCamera() {
    QPointer<CameraScannerSession> self(this);
    // Wraps round: with three cameras, index 2 is followed by 0.
    co_await startCamera((cameraIndex_ + 1) % int(cameras_.size()));
    if (self) {
        switching_ = false;
        emit changed();
    }
}

// The index moves only after a camera has initialised, so if the very first start failed this
// tries camera 0 again. With an empty list there is no index to start.
void CameraScannerSession::retry() {
    if (cameras_.empty()) {
        return;
    }
    startGuarded(this, startCamera(cameraIndex_), {}, reportError_, "camera retry");
}

void CameraScannerSession::capture() {
    if (capturing_ || !controller_ || !controller_->isInitialized()) {
        return;
    }
    capturing_ = true;
    emit changed();
    startGuarded(this, captureAndDecode(), {}, reportError_, "camera capture");
}

QCoro::Task<void> CameraScannerSession::captureAndDecode() {
    QPointer<CameraScannerSession> self(this);
    try {
        const QString path = co_await controller_->takePicture();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Caught below, so an unreadable photo shows the same error banner as a camera
            // failure.
            throw CameraException("the photo could not be read");
        }
        const DecodedBarcode decoded = decodePhotoBytes(file.readAll(), mirrored_);
        file.close();
        file.remove();
        const QString code = decoded.text.trimmed();
        // A decode that is valid but blank after trimming counts as no barcode, so the handler
        // never gets an empty code from a photo.
        if (!decoded.valid || code.isEmpty()) {
            showFeedback(CameraScannerFeedback{texts_.barcodeNotFoundTitle, texts_.noBarcodeInPhotoMessage,
                                               CameraScannerFeedbackTone::error});
        } else {
            const CaptureDecodeOutcome outcome = co_await onCodeCaptured_(code);
            if (!self) {
                co_return;
            }
            applyOutcome(outcome);
        }
    } catch (...) {
        if (self) {
            showFeedback(CameraScannerFeedback{texts_.scannerErrorTitle, texts_.scannerErrorMessage,
                                               CameraScannerFeedbackTone::error});
        }
    }
    // Reached after success and failure alike, so that the next photo can be taken.
    if (self) {
        capturing_ = false;
        emit changed();
    }
}

void CameraScannerSession::submitTypedCode(const QString& code) {
    // A failing handler must not end the process: its error goes to the central handler.
    startGuarded(this, handleTypedCode(code), {}, reportError_, "typed barcode");
}

// The code is taken by value so that the string lives in the coroutine while the handler, which
// receives a reference, is awaited.
QCoro::Task<void> CameraScannerSession::handleTypedCode(QString code) {
    QPointer<CameraScannerSession> self(this);
    const CaptureDecodeOutcome outcome = co_await onCodeCaptured_(code);
    if (self) {
        applyOutcome(outcome);
    }
}

// An outcome without feedback leaves the current banner and its timer alone, and one without a key
// keeps the earlier highlight. The close request comes last, after the state is up to date.
void CameraScannerSession::applyOutcome(const CaptureDecodeOutcome& outcome) {
    showFeedback(outcome.feedback);
    if (outcome.highlightLineKey) {
        highlightLineKey_ = outcome.highlightLineKey;
        emit changed();
    }
    if (outcome.closeScanner) {
        emit closeRequested();
    }
}

void CameraScannerSession::showFeedback(const std::optional<CameraScannerFeedback>& feedback) {
    if (!feedback) {
        return;
    }
    // Without the cancel, the earlier banner's timer could clear the new one too soon. A banner
    // shown 1000 ms after another gets its own full 1400 ms and goes at 2400 ms.
    bannerTimer_->cancel();
    banner_ = feedback;
    QPointer<CameraScannerSession> self(this);
    bannerTimer_->start(kBannerDuration, [self] {
        if (self) {
            self->banner_.reset();
            emit self->changed();
        }
    });
    emit changed();
}

void CameraScannerSession::rotate() {
    // Wraps from 3 back to 0. The turn is shown before it is saved, so a failing store does not
    // hold up the preview.
    rotation_ = (rotation_ + 1) & 3;
    emit changed();
    try {
        CameraOrientationPrefs::saveRotationQuarterTurns(preferences_, rotation_);
    } catch (...) {
        // The preview turned anyway; only the next page opens unturned.
        if (reportError_) {
            reportError_(std::current_exception());
        }
    }
}

// Not saved: the flip lasts until a camera is next started.
void CameraScannerSession::toggleMirror() {
    mirrored_ = !mirrored_;
    emit changed();
}

}  // namespace nelvo
