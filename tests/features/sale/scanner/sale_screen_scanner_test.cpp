#include "features/sale/presentation/widgets/sale_screen_scanner_page.h"
#include "features/sale/presentation/widgets/scanner_cart_panel.h"
#include "settings/presentation/store_config_provider.h"

#include "core/state/state.h"
#include "eventually.h"
#include "fake_camera_platform.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/core/stored_lines.h"
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "local_stores.h"
#include "manual_timers.h"
#include "platform/preferences_store.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

PosProduct sellable(const std::string& id, const std::string& name, const std::string& barcode) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.primaryBarcode = barcode;
    p.priceMinor = 250;
    PosUnit piece;
    piece.code = "pc";
    piece.conversionFactor = 1;
    piece.isSaleUnit = true;
    p.units = {piece};
    p.baseUnitCode = "pc";
    return p;
}

// The sale screen's scanner over the real barcode repository, cart controller and cart table of a
// signed-in till, with the fake service behind the repository and no camera on the device.
class SaleScreenScannerTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        container.overrideWithValue(catalogueLocalStoreProvider, local);
        nelvo::test::overrideLocalStoresBeside(container, local);
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("CITY"));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::till"));
        // The store the screens format for, given as it is: the container restores no session of
        // its own, whose late answer would reload the cart after the test.
        container.overrideWithValue(activeStoreScopeProvider, NelvoStoreScope{"USD", std::nullopt});
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        container.overrideWithValue(posScanSoundServiceProvider,
                                    std::make_shared<PosScanSoundService>([this] { ++clicks; }));
        test::runTask(container.future(cartControllerProvider));

        SaleScreenScannerServices services;
        services.cameras = std::make_shared<test::FakeCameraPlatform>();
        services.preferences = &preferences;
        services.timers = timers.factory();
        services.reportError = [this](std::exception_ptr) { ++reportedErrors; };
        services.configure = [this](ProductConfigurationRequest request) -> QCoro::Task<bool> {
            configured.push_back(request);
            // Not a conditional expression: GCC 12 destroys the temporaries of a co_await in the
            // branch not taken, freeing a choice that was never built.
            if (!configureAnswer) {
                co_return false;
            }
            co_return co_await request.submit(*configureAnswer);
        };
        page.reset(createSaleScreenScannerPage(container, std::move(services)));
        page->resize(1280, 900);
        page->show();
    }

    // Types the code into the scanner and waits for its banner.
    CameraScannerFeedback scan(const QString& code) {
        // The banner of the code before goes first, as it would after its time on screen.
        timers.advance(CameraScannerSession::kBannerDuration);
        EXPECT_FALSE(page->session().banner().has_value());
        page->session().submitTypedCode(code);
        EXPECT_EVENTUALLY(page->session().banner().has_value()) << code.toStdString();
        return page->session().banner().value_or(CameraScannerFeedback{});
    }

    PosCart cart() { return *container.read(cartControllerProvider).valueOrNull(); }

    ProviderContainer container;
    InMemoryPreferencesStore preferences;
    test::ManualTimers timers;
    // Last, so the page goes before what it runs on.
    std::unique_ptr<PosCameraCaptureScannerPage> page;
    int clicks = 0;
    int reportedErrors = 0;
    // What the customization sheet was opened with, and what the cashier submits in it (none
    // dismisses it).
    std::vector<ProductConfigurationRequest> configured;
    std::optional<ProductConfigurationChoice> configureAnswer;
};

TEST_F(SaleScreenScannerTest, ALocallyIndexedCodeLandsInTheCartAsAPricedLine) {
    test::runTask(local->upsertProduct(sellable("tea", "Green tea", "6001")));

    const CameraScannerFeedback added = scan("6001");
    EXPECT_EQ(added.title, "Added to cart");
    EXPECT_EQ(added.message, "Green tea");
    EXPECT_EQ(added.tone, CameraScannerFeedbackTone::success);
    ASSERT_EQ(cart().lines.size(), 1u);
    EXPECT_EQ(cart().lines[0].productId, "tea");
    EXPECT_EQ(cart().lines[0].quantity, 1);
    EXPECT_EQ(cart().lines[0].unitPriceMinor, 250);
    // The code names no unit, so the key has none and matches no line.
    EXPECT_EQ(page->session().highlightLineKey(), "tea||");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(service.requestsTo("POST", "/barcodes/resolve").empty()) << "a local match asks no one";

    // The same code again grows the line the panel highlights, and the cart is stored.
    scan("6001");
    ASSERT_EQ(cart().lines.size(), 1u);
    EXPECT_EQ(cart().lines[0].quantity, 2);
    EXPECT_EQ(test::runTask(nelvo::test::localStoresBeside(local).carts->readCart("active-cart::till")).lines,
              test::linesAsStored(cart().lines));
    EXPECT_EQ(reportedErrors, 0);
}

TEST_F(SaleScreenScannerTest, AnUnknownCodeIsReportedAndChangesNothing) {
    const CameraScannerFeedback missing = scan("0000");
    EXPECT_EQ(missing.title, "Barcode not found");
    EXPECT_EQ(missing.message, "No sellable product matched \"0000\".");
    EXPECT_EQ(missing.tone, CameraScannerFeedbackTone::error);
    EXPECT_TRUE(cart().lines.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(service.requestsTo("POST", "/barcodes/resolve").size(), 1u);
}

TEST_F(SaleScreenScannerTest, ACodeOnlyTheServiceKnowsAddsItsProduct) {
    service.state()["barcodes"]["codes"]["5001"] = {{"status", "resolved"},
                                                    {"strategy", "catalog_lookup"},
                                                    {"matched_count", 1},
                                                    {"product",
                                                     {{"id", "sugar"},
                                                      {"store_id", "MAIN"},
                                                      {"name", "Sugar 1kg"},
                                                      {"primary_barcode", "5001"},
                                                      {"price", 3}}}};

    const CameraScannerFeedback added = scan("5001");
    EXPECT_EQ(added.title, "Added to cart");
    EXPECT_EQ(added.message, "Sugar 1kg");
    ASSERT_EQ(cart().lines.size(), 1u);
    EXPECT_EQ(cart().lines[0].productId, "sugar");
    EXPECT_EQ(cart().lines[0].unitPriceMinor, 300);
    const auto requests = service.requestsTo("POST", "/barcodes/resolve");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].json()["source_channel"], "pos_camera_scanner");
    EXPECT_EQ(requests[0].json()["scan_context"], "camera_scanner");
}

TEST_F(SaleScreenScannerTest, AProductWithChoicesIsAddedOnlyWhenTheCashierSubmitsThem) {
    PosProduct shirt = sellable("shirt", "Shirt", "7001");
    PosModifierGroup print;
    print.id = "print";
    print.name = "Print";
    shirt.modifierGroups = {print};
    test::runTask(local->upsertProduct(shirt));

    // Dismissed: no banner at all and nothing in the cart.
    page->session().submitTypedCode("7001");
    ASSERT_EVENTUALLY_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].product.id, "shirt");
    EXPECT_EQ(configured[0].initialQuantity, 1);
    ASSERT_TRUE(configured[0].initialUnit);
    EXPECT_EQ(configured[0].initialUnit->code, "pc");
    EXPECT_FALSE(page->session().banner().has_value());
    EXPECT_TRUE(cart().lines.empty());

    ProductConfigurationChoice choice;
    choice.quantity = 2;
    choice.note = "gift";
    configureAnswer = choice;
    const CameraScannerFeedback added = scan("7001");
    EXPECT_EQ(added.title, "Added to cart");
    ASSERT_EQ(cart().lines.size(), 1u);
    EXPECT_EQ(cart().lines[0].quantity, 2);
    EXPECT_EQ(cart().lines[0].note, "gift");
}

TEST_F(SaleScreenScannerTest, TheCartPanelHighlightsTheLineOfACodeThatNamesItsUnit) {
    PosProduct tea = sellable("tea", "Green tea", "");
    tea.primaryBarcode.reset();
    PosBarcode piece;
    piece.id = "e-piece";
    piece.barcode = "6001";
    piece.unitCode = "pc";
    tea.barcodeDetails = {piece};
    test::runTask(local->upsertProduct(tea));
    scan("6001");
    EXPECT_EVENTUALLY(!page->findChildren<ScannerCartLineTile*>().empty());
    const auto tiles = page->findChildren<ScannerCartLineTile*>();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(page->session().highlightLineKey(), "tea||pc");
    EXPECT_TRUE(tiles[0]->highlighted());

    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/sale_screen_scanner_added.png")));
}

}  // namespace
}  // namespace nelvo
