/*
 * Shows the whole scanner page on a device without cameras and checks that the unavailable card,
 * the disabled capture button and the cart panel appear in their places. The cart is handed in
 * ready-made, so no cart controller is involved. The figures follow the layout rule for a page 900
 * high.
 */
#include "eventually.h"
#include "fake_camera_platform.h"
#include "features/sale/presentation/widgets/pos_camera_capture_scanner_page.h"
#include "features/sale/presentation/widgets/scanner_cart_panel.h"
#include "platform/preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The page needs a target for cart changes, but this test makes none, so both do nothing.
struct RecordingCartActions final : ScannerCartActions {
    void updateQuantity(const std::string&, double) override {}
    void removeLine(const std::string&) override {}
};

TEST(PosCameraCaptureScannerPage, WithoutCameraShowsTheCardAndPlacesThePanel) {
    InMemoryPreferencesStore preferences;
    RecordingCartActions actions;
    CameraScannerPageServices services;
    // No cameras are added, so listing succeeds with an empty result, which is a different case
    // from a listing that fails.
    services.cameras = std::make_shared<test::FakeCameraPlatform>();
    services.preferences = &preferences;
    services.cartActions = &actions;
    CameraScannerPageInputs inputs{"Camera scanner", "Point the camera at a barcode.", true,
                                   [](const QString&) -> QCoro::Task<CaptureDecodeOutcome> { co_return {}; }};
    // The services hold plain pointers to the preferences and the actions; both are declared
    // earlier, so they are destroyed after the page.
    PosCameraCaptureScannerPage page(inputs, services);
    page.resize(1280, 900);
    PosCart cart;
    CartLine line;
    line.id = "l1";
    line.productId = "p1";
    line.productName = "Sugar 1kg";
    line.unitCode = "pc";
    line.quantity = 2;
    line.unitPriceMinor = 150;
    cart.lines.push_back(line);
    // Totals are set by hand to agree with the line: 2 x 150 = 300.
    CartTotals totals;
    totals.subtotalMinor = 300;
    totals.grandTotalMinor = 300;
    totals.totalQuantity = 2;
    cart.totals = totals;
    page.setCart(AsyncValue<PosCart>::data(cart));
    page.show();
    auto* title = page.findChild<QLabel*>("stateTitle");
    ASSERT_TRUE(title);
    // The text is awaited because the page learns about the cameras through a coroutine.
    EXPECT_EVENTUALLY_EQ(title->text(), QStringLiteral("Camera scanning is not available"));
    auto* capture = page.findChild<QPushButton*>("captureButton");
    EXPECT_FALSE(capture->isEnabled());
    // QRect::bottom() is one less than top plus height, hence the extra 1. The gap of 344 is the
    // 320 panel plus 24.
    EXPECT_EQ(page.height() - capture->geometry().bottom() - 1, 344);
    auto* panel = page.findChild<ScannerCartPanel*>();
    EXPECT_EQ(panel->geometry().top(), 900 - 320);
    // A hidden progress bar may stay among the children; only a visible one fails.
    for (const QWidget* child : panel->findChildren<QWidget*>()) {
        EXPECT_FALSE(child->isVisible() && child->inherits("QProgressBar"))
            << "the loading bar outlived the data";
    }

    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/camera_scanner_unavailable.png")));
}

}  // namespace
}  // namespace nelvo
