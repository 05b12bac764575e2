/*
 * Drives a camera scanner session through starting, capturing, switching cameras, typed codes and
 * banners, using fake cameras, in-memory preferences and timers advanced by hand. Much of this
 * work finishes asynchronously, so tests wait for a state to settle before checking the results. A
 * decoded or typed code goes to the handler passed to the constructor, whose outcome can set a
 * banner, highlight a cart line or ask for the scanner to close. One test replaces the fixture's
 * handler with the real cart resolver.
 */
#include "features/sale/presentation/widgets/camera_scanner_session.h"
#include "barcode_images.h"
#include "eventually.h"
#include "fake_barcode_cart_port.h"
#include "fake_camera_platform.h"
#include "features/sale/domain/scanner/camera_orientation_prefs.h"
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "l10n/localizations_of.h"
#include "manual_timers.h"
#include "platform/preferences_store.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using State = CameraScannerPermissionState;
using namespace std::chrono_literals;

// Holds the fakes and the scripted handler result. Sessions call back into the fixture through
// `this`, so tests keep them in local variables that are destroyed before it.
class CameraScannerSessionTest : public ::testing::Test {
protected:
    std::unique_ptr<CameraScannerSession> makeSession() {
        auto session = std::make_unique<CameraScannerSession>(
            cameras, preferences, [this](const QString& code) { return handle(code); },
            CameraScannerTexts{"Barcode not found", "No barcode in photo", "Scanner error", "Camera failed"},
            timers.factory(), [this](std::exception_ptr) { ++reportedErrors; });
        return session;
    }

    // Returns once the state has left `checking`, whichever state follows, so each test still has
    // to check for the one it needs. A fatal assertion is not possible here because the function
    // returns a value.
    std::unique_ptr<CameraScannerSession> startedSession() {
        auto session = makeSession();
        session->start();
        EXPECT_EVENTUALLY(session->permissionState() != State::checking);
        return session;
    }

    // The co_return makes this a coroutine, so the throw is stored in the task and surfaces when
    // the session awaits it, not at the call. `code` is taken by value so that the coroutine frame
    // owns its copy.
    QCoro::Task<CaptureDecodeOutcome> handle(QString code) {
        codes.push_back(code);
        if (handlerThrows) {
            throw std::runtime_error("repository down");
        }
        co_return outcome;
    }

    std::shared_ptr<test::FakeCameraPlatform> cameras = std::make_shared<test::FakeCameraPlatform>();
    InMemoryPreferencesStore preferences;
    test::ManualTimers timers;
    std::vector<QString> codes;
    CaptureDecodeOutcome outcome;
    bool handlerThrows = false;
    int reportedErrors = 0;
};

TEST_F(CameraScannerSessionTest, WithoutCameraOnlyTypedCodesWork) {
    // An empty camera list and a listing that fails must look the same to the user: unsupported,
    // with typing still available.
    for (const bool listingFails : {false, true}) {
        cameras->listingFails = listingFails;
        auto session = startedSession();
        EXPECT_EQ(session->permissionState(), State::unsupported);
        EXPECT_FALSE(session->canCapture());
        // Ignored straight away without a camera, so there is nothing to wait for before the
        // check.
        session->capture();
        EXPECT_FALSE(session->capturing());
        codes.clear();
        session->submitTypedCode("4006381333931");
        EXPECT_EVENTUALLY_EQ(codes, std::vector<QString>{"4006381333931"});
    }
}

TEST_F(CameraScannerSessionTest, MirroringFollowsTheLensOfEachCameraStarted) {
    cameras->cameras = {test::FakeCameraPlatform::camera("front", CameraLensDirection::front),
                        test::FakeCameraPlatform::camera("back", CameraLensDirection::back)};
    auto session = startedSession();
    EXPECT_EQ(session->permissionState(), State::granted);
    EXPECT_TRUE(session->mirrored());
    // Toggled twice to return to the mirrored choice. The back camera is then seen to be
    // unmirrored because of its lens, not because of a leftover toggle.
    session->toggleMirror();
    EXPECT_FALSE(session->mirrored());
    session->toggleMirror();
    session->switchCamera();
    EXPECT_EVENTUALLY(!session->switching());
    EXPECT_EQ(session->cameraIndex(), 1);
    EXPECT_FALSE(session->mirrored()) << "a back camera, whatever the user chose";
    EXPECT_EQ(cameras->controllersAlive, 1) << "the previous camera was released";
    session->switchCamera();
    EXPECT_EVENTUALLY(!session->switching());
    EXPECT_EQ(session->cameraIndex(), 0);
}

TEST_F(CameraScannerSessionTest, AFailedSwitchKeepsTheIndexSoTryAgainRestartsTheOldCamera) {
    // The third argument makes the second camera fail to start. The index stays at 0 after the
    // failed switch, so retry starts the good camera again and not the broken one.
    cameras->cameras = {test::FakeCameraPlatform::camera("good", CameraLensDirection::back),
                        test::FakeCameraPlatform::camera("broken", CameraLensDirection::back, true)};
    auto session = startedSession();
    session->switchCamera();
    EXPECT_EVENTUALLY(!session->switching());
    EXPECT_EQ(session->permissionState(), State::denied);
    EXPECT_EQ(session->cameraIndex(), 0);
    session->retry();
    EXPECT_EVENTUALLY_EQ(session->permissionState(), State::granted);
}

TEST_F(CameraScannerSessionTest, OneCameraCannotSwitch) {
    cameras->cameras = {test::FakeCameraPlatform::camera("only", CameraLensDirection::external)};
    auto session = startedSession();
    EXPECT_FALSE(session->canSwitchCamera());
}

TEST_F(CameraScannerSessionTest, StoredRotationIsMaskedAndRotatingPastThreeStoresZero) {
    // Only the low two bits count: 6 & 3 is 2. Two rotations then go to 3 and wrap to 0, and the
    // wrapped value is what gets stored.
    preferences.setString(CameraOrientationPrefs::kRotationKey, "6");
    auto session = startedSession();
    EXPECT_EQ(session->rotationQuarterTurns(), 2);
    session->rotate();
    EXPECT_EQ(session->rotationQuarterTurns(), 3);
    session->rotate();
    EXPECT_EQ(session->rotationQuarterTurns(), 0);
    EXPECT_EQ(preferences.getString(CameraOrientationPrefs::kRotationKey), "0");
}

TEST_F(CameraScannerSessionTest, APhotoOfAnEan13PutsItsProductIntoTheCart) {
    cameras->cameras = {test::FakeCameraPlatform::camera("back", CameraLensDirection::back)};
    cameras->photo = test::ean13Image("4006381333931");
    // Keeps the first capture busy long enough for the second press to arrive while it is still
    // running.
    cameras->pictureDelay = 20ms;
    // Declared before the session, whose handler refers to it, so that the session is destroyed
    // first.
    test::FakeBarcodeCartPort port;
    port.addProduct("4006381333931", "p1", "Sugar 1kg");
    auto session = std::make_unique<CameraScannerSession>(
        cameras, preferences,
        [&port](const QString& code) {
            return resolveCapturedBarcodeIntoCart(port, localizationsOf(nullptr), code);
        },
        CameraScannerTexts{}, timers.factory(), [this](std::exception_ptr) { ++reportedErrors; });
    session->start();
    ASSERT_EVENTUALLY_EQ(session->permissionState(), State::granted);

    session->capture();
    session->capture();
    ASSERT_EVENTUALLY(!session->capturing());
    EXPECT_EQ(cameras->picturesTaken, 1) << "a second press while decoding takes no photo";
    ASSERT_EQ(port.added.size(), 1u);
    EXPECT_EQ(port.added[0].productId, "p1");
    EXPECT_EQ(session->highlightLineKey(), "p1||pc");
    ASSERT_TRUE(session->banner());
    EXPECT_EQ(session->banner()->title, "Added to cart");
}

TEST_F(CameraScannerSessionTest, PhotoFailuresBecomeBannersAndClearCapturing) {
    cameras->cameras = {test::FakeCameraPlatform::camera("back", CameraLensDirection::back)};
    auto session = startedSession();
    struct Case {
        const char* name;
        QImage photo;
        bool handlerThrows;
        QString expectedTitle;
    };
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const Case cases[] = {{"no code in the photo", blank, false, "Barcode not found"},
                          {"camera gives no photo", QImage(), false, "Scanner error"},
                          {"handler fails", test::ean13Image("4006381333931"), true, "Scanner error"}};
    // One session serves all the rows, so each failure must also leave it able to capture again.
    // Permission stays granted because a bad photo says nothing about access to the camera.
    for (const Case& c : cases) {
        cameras->photo = c.photo;
        handlerThrows = c.handlerThrows;
        session->capture();
        EXPECT_EVENTUALLY(!session->capturing()) << c.name;
        ASSERT_TRUE(session->banner()) << c.name;
        EXPECT_EQ(session->banner()->title, c.expectedTitle) << c.name;
        EXPECT_EQ(session->banner()->tone, CameraScannerFeedbackTone::error) << c.name;
        EXPECT_EQ(session->permissionState(), State::granted) << c.name;
    }
    // During a capture even a throwing handler ends as a banner, so the error callback is not
    // used. Typed codes take the other route, as the next test shows.
    EXPECT_EQ(reportedErrors, 0);
}

TEST_F(CameraScannerSessionTest, AFailingTypedCodeGoesToTheErrorHandlerInsteadOfEndingTheProcess) {
    auto session = startedSession();
    handlerThrows = true;
    session->submitTypedCode("123");
    EXPECT_EVENTUALLY_EQ(reportedErrors, 1);
    EXPECT_FALSE(session->banner());
}

// The second banner appears at 1000 ms and must last until 2400. The first one's deadline at 1400
// passes during the 1399 ms step and must not clear it; at 2399 it still shows, and one more
// millisecond removes it.
TEST_F(CameraScannerSessionTest, BannersLastFourteenHundredMillisecondsFromTheLatest) {
    auto session = startedSession();
    session->showFeedback(CameraScannerFeedback{"First", "", CameraScannerFeedbackTone::success});
    timers.advance(1000ms);
    session->showFeedback(CameraScannerFeedback{"Second", "", CameraScannerFeedbackTone::error});
    timers.advance(1399ms);
    ASSERT_TRUE(session->banner());
    EXPECT_EQ(session->banner()->title, "Second");
    timers.advance(1ms);
    EXPECT_FALSE(session->banner());
    session->showFeedback(std::nullopt);
    EXPECT_FALSE(session->banner());
}

TEST_F(CameraScannerSessionTest, AnOutcomeCanCloseTheScannerAfterItsBanner) {
    auto session = startedSession();
    outcome = {CameraScannerFeedback{"Linked", "", CameraScannerFeedbackTone::success}, std::nullopt, true};
    bool closed = false;
    // Checks the banner inside the slot, because the order matters: it must already be set when
    // the close request is emitted.
    QObject::connect(session.get(), &CameraScannerSession::closeRequested, [&] {
        closed = true;
        EXPECT_TRUE(session->banner());
    });
    session->submitTypedCode("42");
    EXPECT_EVENTUALLY(closed);
}

TEST_F(CameraScannerSessionTest, ACameraThatStartsAfterThePageClosedIsReleased) {
    cameras->cameras = {test::FakeCameraPlatform::camera("back", CameraLensDirection::back)};
    auto session = makeSession();
    session->start();
    // Destroyed before the event loop has run, so the pending start finishes with no session to
    // own its camera. The controller count must still come back to zero.
    session.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(cameras->controllersAlive, 0);
}

}  // namespace
}  // namespace nelvo
