/*
 * Implements the camera interface over QtMultimedia. initialize connects a QCamera through a
 * capture session to a video sink; each frame that arrives is kept in latest_ and passed to the
 * caller's frame sink. previewSize and takePicture work from that kept frame, so they have nothing
 * to give until one has come. The platform class lists the devices and finds one again by its id
 * to build a controller.
 */
#include "platform/camera/camera_platform.h"

#include "core/async/signal_or_deadline.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>

#include <chrono>

namespace nelvo {
namespace {

using namespace std::chrono_literals;

CameraLensDirection lensOf(const QCameraDevice& device) {
    switch (device.position()) {
        case QCameraDevice::FrontFace:
            return CameraLensDirection::front;
        case QCameraDevice::BackFace:
            return CameraLensDirection::back;
        // A device that does not state its position counts as external.
        default:
            return CameraLensDirection::external;
    }
}

// The first of several formats with the same area wins, whatever its frame rate. With no formats
// the result is null, and initialize then leaves the camera's format alone.
QCameraFormat largestFormat(const QCameraDevice& device) {
    QCameraFormat best;
    qint64 bestArea = 0;
    for (const QCameraFormat& format : device.videoFormats()) {
        const qint64 area = qint64(format.resolution().width()) * format.resolution().height();
        if (area > bestArea) {
            best = format;
            bestArea = area;
        }
    }
    return best;
}

// A still photo is the latest live frame at full resolution, written as PNG into a private folder
// that lives as long as the controller.
class QtCameraController final : public CameraController {
public:
    explicit QtCameraController(const QCameraDevice& device) : device_(device) {}

    QCoro::Task<void> initialize() override {
        camera_ = std::make_unique<QCamera>(device_);
        if (const QCameraFormat format = largestFormat(device_); !format.isNull()) {
            camera_->setCameraFormat(format);
        }
        session_.setCamera(camera_.get());
        session_.setVideoSink(&sink_);
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            latest_ = frame;
            // The frame is converted to an image only when someone listens, since that costs work
            // on each frame; latest_ is kept either way for takePicture.
            if (frameSink_) {
                frameSink_(frame.toImage());
            }
        });
        // The controller can be destroyed during the wait below. The QPointer then turns null, and
        // it is tested before any member is touched again.
        QPointer<QCamera> camera = camera_.get();
        camera_->start();
        // The camera may become active at once or later, so the wait of up to 5 s is only for one
        // that is neither active nor in error. How the wait ended is not looked at; the camera's
        // state is read afresh afterwards.
        if (camera_->error() == QCamera::NoError && !camera_->isActive()) {
            co_await signalOrDeadline(camera.data(), &QCamera::activeChanged, 5s);
        }
        if (!camera || camera->error() != QCamera::NoError || !camera->isActive()) {
            throw CameraException(camera ? camera->errorString().toStdString() : std::string("camera gone"));
        }
        initialized_ = true;
    }

    bool isInitialized() const override { return initialized_; }

    std::optional<QSize> previewSize() const override {
        if (!latest_.isValid()) {
            return std::nullopt;
        }
        return latest_.size();
    }

    void setFrameSink(FrameSink sink) override { frameSink_ = std::move(sink); }

    QCoro::Task<QString> takePicture() override {
        // Being initialized is not enough: an active camera may not have delivered its first frame
        // yet.
        if (!initialized_ || !latest_.isValid()) {
            throw CameraException("no picture from the camera yet");
        }
        if (!folder_.isValid()) {
            throw CameraException("no folder for photos");
        }
        // A new UUID for each photo keeps earlier files from being overwritten. They vanish with
        // folder_ when the controller is destroyed, so a caller must read or copy a photo before
        // then.
        const QString path = folder_.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png");
        if (!latest_.toImage().save(path, "PNG")) {
            throw CameraException("the photo could not be written");
        }
        co_return path;
    }

private:
    QCameraDevice device_;
    // Declared before session_, which does not own it: members are destroyed in reverse order, so
    // the session goes while the camera still exists.
    std::unique_ptr<QCamera> camera_;
    QMediaCaptureSession session_;
    QVideoSink sink_;
    QVideoFrame latest_;
    FrameSink frameSink_;
    QTemporaryDir folder_;
    bool initialized_ = false;
};

class QtCameraPlatform final : public CameraPlatform {
public:
    QCoro::Task<std::vector<CameraDescription>> availableCameras() override {
        std::vector<CameraDescription> cameras;
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            cameras.push_back({QString::fromUtf8(device.id()), device.description(), lensOf(device)});
        }
        co_return cameras;
    }

    std::unique_ptr<CameraController> createController(const CameraDescription& camera) override {
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            // The id must be converted just as in availableCameras, or the two would not match.
            if (QString::fromUtf8(device.id()) == camera.id) {
                return std::make_unique<QtCameraController>(device);
            }
        }
        return std::make_unique<QtCameraController>(QCameraDevice{});
    }
};

}  // namespace

std::shared_ptr<CameraPlatform> makeQtCameraPlatform() {
    return std::make_shared<QtCameraPlatform>();
}

}  // namespace nelvo
