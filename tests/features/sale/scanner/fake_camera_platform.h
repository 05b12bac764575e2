/*
 * Simulates the device's cameras from a list the test fills in, with one shared image serving as
 * preview size, preview frame and saved photo. Listing gives the descriptions, and each controller
 * copies its start-up outcome when created but reads the image and delay from the platform at the
 * time of use. Controllers keep a reference to the platform, so it must outlive them.
 */
#pragma once

#include "platform/camera/camera_platform.h"

#include <QCoroTimer>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace nelvo::test {

// Cameras for tests: each one starts or fails as told, and its photo is `photo`.
class FakeCameraPlatform final : public CameraPlatform {
public:
    struct Camera {
        CameraDescription description;
        bool failsToStart = false;
    };

    std::vector<Camera> cameras;
    QImage photo;
    int picturesTaken = 0;
    int controllersAlive = 0;
    bool listingFails = false;
    // How long a photo takes; 0 answers at once.
    std::chrono::milliseconds pictureDelay{0};

    QCoro::Task<std::vector<CameraDescription>> availableCameras() override {
        if (listingFails) {
            // Thrown inside a coroutine, so the failure reaches the caller when the task is
            // awaited, not at the call.
            throw std::runtime_error("no camera service");
        }
        std::vector<CameraDescription> out;
        for (const Camera& camera : cameras) {
            out.push_back(camera.description);
        }
        co_return out;
    }

    std::unique_ptr<CameraController> createController(const CameraDescription& description) override {
        // An id that is not in the list gives a controller that starts; if an id is listed twice,
        // the last entry decides.
        bool fails = false;
        for (const Camera& camera : cameras) {
            if (camera.description.id == description.id) {
                fails = camera.failsToStart;
            }
        }
        return std::make_unique<Controller>(*this, fails);
    }

    static Camera camera(const QString& id, CameraLensDirection lens, bool failsToStart = false) {
        return {{id, id, lens}, failsToStart};
    }

private:
    class Controller final : public CameraController {
    public:
        Controller(FakeCameraPlatform& owner, bool fails) : owner_(owner), fails_(fails) {
            // Paired with the destructor, so the count returns to 0 once every controller has been
            // released.
            ++owner_.controllersAlive;
        }
        ~Controller() override { --owner_.controllersAlive; }

        QCoro::Task<void> initialize() override {
            if (fails_) {
                throw CameraException("camera busy");
            }
            initialized_ = true;
            co_return;
        }
        bool isInitialized() const override { return initialized_; }
        std::optional<QSize> previewSize() const override { return owner_.photo.size(); }
        void setFrameSink(FrameSink sink) override {
            // Sends a single frame, from within this call, so the sink must be ready to run before
            // setFrameSink returns. An empty sink or a null photo sends nothing.
            if (sink && !owner_.photo.isNull()) {
                sink(owner_.photo);
            }
        }
        QCoro::Task<QString> takePicture() override {
            // Counted before the delay and the save, so attempts that end in an exception count as
            // well.
            ++owner_.picturesTaken;
            if (owner_.pictureDelay.count() > 0) {
                co_await QCoro::sleepFor(owner_.pictureDelay);
            }
            const QString path = folder_.filePath(QStringLiteral("photo%1.png").arg(owner_.picturesTaken));
            if (owner_.photo.isNull() || !owner_.photo.save(path, "PNG")) {
                throw CameraException("no photo");
            }
            co_return path;
        }

    private:
        FakeCameraPlatform& owner_;
        bool fails_;
        bool initialized_ = false;
        // Removed along with the controller, so a photo's path is good only while its controller
        // lives.
        QTemporaryDir folder_;
    };
};

}  // namespace nelvo::test
