/*
 * Follows a scanned code through the resolver: store check, product lookup, cart add, then the
 * line key, banner and success signal. Tests script a fake port with products and resolutions, run
 * the resolving coroutine to its end, and compare what the port recorded with what the callbacks
 * received. The last test goes through the capture handler instead, which hands back the key and
 * banner as one returned outcome. Each test builds its own port, so nothing carries over between
 * them.
 */
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "fake_barcode_cart_port.h"
#include "l10n/localizations_of.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Gathers what the two callbacks receive. `order` logs both kinds of call in one list, because two
// separate vectors cannot show which callback ran first.
struct Reported {
    std::vector<QString> lineKeys;
    std::vector<CameraScannerFeedback> feedback;
    std::vector<std::string> order;
};

// The callbacks are temporaries that write into `reported` by reference, so the coroutine has to
// finish inside runTask, before this statement ends.
Reported resolve(test::FakeBarcodeCartPort& port, const QString& code) {
    Reported reported;
    test::runTask(resolvePosBarcodeIntoCart(
        port, localizationsOf(nullptr),
        [&](const QString& key) {
            reported.lineKeys.push_back(key);
            reported.order.push_back("line");
        },
        [&](const CameraScannerFeedback& feedback) {
            reported.feedback.push_back(feedback);
            reported.order.push_back("feedback");
        },
        code));
    return reported;
}

TEST(BarcodeCartResolver, APlainBarcodeAddsOneAndNamesTheProduct) {
    test::FakeBarcodeCartPort port;
    port.addProduct("4006381333931", "p1", "Sugar 1kg");
    const Reported reported = resolve(port, "4006381333931");

    ASSERT_EQ(port.lookups.size(), 1u);
    const BarcodeLookupRequest& request = port.lookups[0];
    EXPECT_EQ(request.storeId, "store-1");
    EXPECT_EQ(request.branchId, "branch-1");
    EXPECT_TRUE(request.allowRemoteLookup);
    EXPECT_EQ(request.purpose, "sale");
    EXPECT_EQ(request.scanContext, "camera_scanner");
    EXPECT_EQ(request.sourceChannel, "pos_camera_scanner");
    ASSERT_EQ(port.added.size(), 1u);
    EXPECT_EQ(port.added[0].quantity, 1);
    // A line key joins product, variant and unit with bars. Without a variant the middle part is
    // empty, hence p1||pc.
    EXPECT_EQ(reported.lineKeys, std::vector<QString>{"p1||pc"});
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(reported.order, (std::vector<std::string>{"line", "feedback"}));
    ASSERT_EQ(reported.feedback.size(), 1u);
    EXPECT_EQ(reported.feedback[0],
              (CameraScannerFeedback{"Added to cart", "Sugar 1kg", CameraScannerFeedbackTone::success}));
    EXPECT_EQ(port.successSignals, 1);
}

TEST(BarcodeCartResolver, ACartonAddsItsBaseQuantityAndSaysHowMany) {
    test::FakeBarcodeCartPort port;
    port.addProduct("14006381333938", "p1", "Soda 330ml", 12);
    const Reported reported = resolve(port, "14006381333938");

    ASSERT_EQ(port.added.size(), 1u);
    // One scan of a level with base quantity 12 adds 12 of unit pc, not one carton. The banner
    // then shows the count before the name, where a quantity of one shows the name alone.
    EXPECT_EQ(port.added[0].quantity, 12);
    EXPECT_EQ(port.added[0].unitCode, "pc") << "the product's unit named by the level";
    ASSERT_EQ(reported.feedback.size(), 1u);
    EXPECT_EQ(reported.feedback[0].message, QStringLiteral("12 \u00D7 Soda 330ml"));
}

TEST(BarcodeCartResolver, ReportsErrorsWithoutSoundOrCartChange) {
    struct Case {
        const char* name;
        std::optional<std::string> storeId;
        std::string status;
        bool withProduct;
        CameraScannerFeedback expected;
        bool lookedUp;
    };
    // In both store rows the product could be resolved, so only the store can cause the error, and
    // `lookedUp` is false because the resolver must stop before the lookup. In the other rows the
    // lookup runs and its answer causes the error.
    const Case cases[] = {
        {"no store",
         std::nullopt,
         "resolved",
         true,
         {"No store selected", "Select an active store before using camera scanning.",
          CameraScannerFeedbackTone::error},
         false},
        {"empty store",
         std::string(),
         "resolved",
         true,
         {"No store selected", "Select an active store before using camera scanning.",
          CameraScannerFeedbackTone::error},
         false},
        {"ambiguous",
         std::string("store-1"),
         "ambiguous",
         false,
         {"Barcode conflict",
          "This barcode matches more than one product. Review barcode assignments and try again.",
          CameraScannerFeedbackTone::error},
         true},
        {"not found",
         std::string("store-1"),
         "not_found",
         false,
         {"Barcode not found", "No sellable product matched \"777\".", CameraScannerFeedbackTone::error},
         true},
        {"resolved without product",
         std::string("store-1"),
         "resolved",
         false,
         {"Barcode not found", "No sellable product matched \"777\".", CameraScannerFeedbackTone::error},
         true},
    };
    for (const Case& c : cases) {
        test::FakeBarcodeCartPort port;
        port.storeId = c.storeId;
        port.addProduct("777", "p1", "Tea");
        // addProduct sets up a full match, which the row then spoils. A "resolved" status without
        // a product must still end as not found, so the status alone does not decide success.
        port.resolutions["777"].status = c.status;
        if (!c.withProduct) {
            port.resolutions["777"].product.reset();
        }
        const Reported reported = resolve(port, "777");
        EXPECT_EQ(port.lookups.size(), c.lookedUp ? 1u : 0u) << c.name;
        EXPECT_TRUE(port.added.empty()) << c.name;
        EXPECT_TRUE(reported.lineKeys.empty()) << c.name;
        EXPECT_EQ(port.successSignals, 0) << c.name;
        // Fatal because the next line reads element 0. A failure here also ends the loop, so later
        // rows do not run.
        ASSERT_EQ(reported.feedback.size(), 1u) << c.name;
        EXPECT_EQ(reported.feedback[0], c.expected) << c.name;
    }
}

// Neither case is reported as an error: a refused add and a closed page both end without any
// banner.
TEST(BarcodeCartResolver, SaysNothingWhenNoLineWasAddedOrThePageClosed) {
    test::FakeBarcodeCartPort refused;
    refused.addProduct("1", "p1", "Tea");
    refused.cartAccepts = false;
    const Reported nothingAdded = resolve(refused, "1");
    EXPECT_TRUE(nothingAdded.feedback.empty());
    EXPECT_TRUE(nothingAdded.lineKeys.empty());
    EXPECT_EQ(refused.successSignals, 0);

    test::FakeBarcodeCartPort closed;
    closed.addProduct("1", "p1", "Tea");
    // The page goes away while the lookup is under way, so a product that was found must still not
    // reach the cart.
    closed.closeDuringLookup = true;
    const Reported afterClose = resolve(closed, "1");
    EXPECT_TRUE(afterClose.feedback.empty());
    EXPECT_TRUE(closed.added.empty());
}

TEST(BarcodeCartResolver, TheSaleScreenHandlerKeepsTheScannerOpenWithKeyAndBanner) {
    test::FakeBarcodeCartPort port;
    PosVariant red;
    red.id = "v-red";
    port.addProduct("5", "p9", "Shirt");
    port.resolutions["5"].variant = red;
    const CaptureDecodeOutcome outcome =
        test::runTask(resolveCapturedBarcodeIntoCart(port, localizationsOf(nullptr), "5"));
    EXPECT_FALSE(outcome.closeScanner);
    // With a variant the middle part of the key is filled, so the highlight can tell this line
    // from other variants of p9.
    EXPECT_EQ(outcome.highlightLineKey, "p9|v-red|pc");
    ASSERT_TRUE(outcome.feedback);
    EXPECT_EQ(outcome.feedback->title, "Added to cart");

    // Nothing is registered under 404, so the outcome carries an error banner and no line to
    // highlight.
    const CaptureDecodeOutcome missing =
        test::runTask(resolveCapturedBarcodeIntoCart(port, localizationsOf(nullptr), "404"));
    EXPECT_EQ(missing.highlightLineKey, std::nullopt);
    ASSERT_TRUE(missing.feedback);
    EXPECT_EQ(missing.feedback->tone, CameraScannerFeedbackTone::error);
}

}  // namespace
}  // namespace nelvo
