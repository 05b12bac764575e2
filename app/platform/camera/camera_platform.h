#pragma once

#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nelvo {

enum class CameraLensDirection { front, back, external };

struct CameraDescription {
    QString id{};
    QString name{};
    CameraLensDirection lensDirection = CameraLensDirection::external;
};

// The camera could not start or take a picture.
class CameraException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One opened camera. Destroying it releases the device.
class CameraController {
public:
    using FrameSink = std::function<void(const QImage&)>;

    virtual ~CameraController() = default;
    // Starts the camera at its highest resolution, without audio; throws CameraException.
    virtual QCoro::Task<void> initialize() = 0;
    virtual bool isInitialized() const = 0;
    // The live picture's size, or none while the camera has not told it.
    virtual std::optional<QSize> previewSize() const = 0;
    // Receives each live frame, on the UI thread.
    virtual void setFrameSink(FrameSink sink) = 0;
    // A still photo written to an image file; its path. Throws CameraException.
    virtual QCoro::Task<QString> takePicture() = 0;
};

// The cameras of this machine.
class CameraPlatform {
public:
    virtual ~CameraPlatform() = default;
    virtual QCoro::Task<std::vector<CameraDescription>> availableCameras() = 0;
    virtual std::unique_ptr<CameraController> createController(const CameraDescription& camera) = 0;
};

// Over QtMultimedia.
std::shared_ptr<CameraPlatform> makeQtCameraPlatform();

}  // namespace nelvo
