/*
 * Pins down the scanner's pure rules with small tables: the quantity a scan adds, line keys,
 * layout, camera orientation, the minus step in the cart, and telling a barcode scanner's keys
 * from typing. No window or event loop is needed, since times are passed in as numbers and
 * preferences live in memory.
 */
#include "features/products/domain/pos_packaging_level.h"
#include "features/products/domain/pos_unit.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/scanner/barcode_scan_quantity.h"
#include "features/sale/domain/scanner/camera_orientation_prefs.h"
#include "features/sale/domain/scanner/keyboard_wedge_detector.h"
#include "features/sale/domain/scanner/scanner_cart_step.h"
#include "features/sale/domain/scanner/scanner_layout.h"
#include "features/sale/domain/scanner/scanner_line_key.h"
#include "platform/preferences_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nelvo {
namespace {

// Sets only the two amounts the quantity rule is tested with: `quantity` counts packs,
// `baseQuantity` the base units they hold.
PosPackagingLevel level(double quantity, double baseQuantity) {
    PosPackagingLevel result;
    result.quantity = quantity;
    result.baseQuantity = baseQuantity;
    return result;
}

PosUnit unitOfFactor(double factor) {
    PosUnit unit;
    unit.code = "box";
    unit.conversionFactor = factor;
    return unit;
}

TEST(BarcodeScanQuantity, FollowsThePackagingLevelAndTheUnit) {
    struct Case {
        const char* name;
        std::optional<PosPackagingLevel> level;
        std::optional<PosUnit> unit;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With a level and a usable factor the result is base quantity divided by factor: 24 / 6 = 4,
    // and 10 / 4 stays 2.5. Without a usable factor the level's quantity is taken, then its base
    // quantity, then 1. Without a level the answer is 1, whatever the unit's factor.
    const Case cases[] = {
        {"plain barcode", std::nullopt, unitOfFactor(6), 1},
        {"carton of 12 base units", level(1, 12), unitOfFactor(1), 12},
        {"24 base units in a unit of 6", level(1, 24), unitOfFactor(6), 4},
        {"unrounded", level(1, 10), unitOfFactor(4), 2.5},
        {"no unit: level quantity", level(3, 12), std::nullopt, 3},
        {"no unit, no quantity: base quantity", level(0, 12), std::nullopt, 12},
        {"nothing usable", level(0, 0), std::nullopt, 1},
        {"zero factor falls back", level(5, 12), unitOfFactor(0), 5},
        {"not a number", level(1, nan), unitOfFactor(1), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(barcodeScanQuantity(c.level, c.unit), c.expected) << c.name;
    }
}

TEST(ScannerLineKey, JoinsProductVariantAndUnitWithEmptyPartsForMissingOnes) {
    EXPECT_EQ(scannerLineKey("p1", std::string("v2"), std::string("box")), "p1|v2|box");
    // Both bars stay when a part is missing, so a unit "pc" cannot be mistaken for a variant "pc",
    // which would give "p1|pc|".
    EXPECT_EQ(scannerLineKey("p1", std::nullopt, std::string("pc")), "p1||pc");
    CartLine line;
    line.productId = "p1";
    EXPECT_EQ(scannerLineKey(line), "p1||");
}

TEST(ScannerLayout, PlacesPanelButtonAndBannerByScreenHeight) {
    struct Case {
        double screenHeight;
        bool panel;
        ScannerLayout expected;
    };
    // The panel is 320 high from a screen height of 900 upwards and 260 below it; 900 and 899 mark
    // the edge. Button and banner sit 24 above the panel, 320 + 24 = 344 or 260 + 24 = 284.
    // Without a panel the button keeps the 24 and the banner moves up to 96.
    const Case cases[] = {{900, true, {320, 344, 344}},
                          {1200, true, {320, 344, 344}},
                          {899, true, {260, 284, 284}},
                          {900, false, {0, 24, 96}}};
    for (const Case& c : cases) {
        const ScannerLayout layout = ScannerLayout::forScreen(c.screenHeight, c.panel);
        EXPECT_EQ(layout.cartPanelHeight, c.expected.cartPanelHeight) << c.screenHeight << c.panel;
        EXPECT_EQ(layout.captureButtonBottom, c.expected.captureButtonBottom) << c.screenHeight << c.panel;
        EXPECT_EQ(layout.bannerBottom, c.expected.bannerBottom) << c.screenHeight << c.panel;
    }
}

TEST(ScannerLayout, ScanWindowNarrowsOnSmallPreviews) {
    // The window is centred sideways, (1000 - 420) / 2 = 290, but sits above the middle: a centred
    // top would be 380 and it is 300. In the small preview the width is 500 less 35 on each side,
    // and the top is 155 where the centre would give 195.
    EXPECT_EQ(scannerWindowRect({1000, 1000}), QRectF(290, 300, 420, 240));
    EXPECT_EQ(scannerWindowRect({500, 500}), QRectF(35, 155, 430, 110));
}

TEST(CameraOrientationPrefs, MasksStoredRotationAndDefaultsToUpright) {
    struct Case {
        std::optional<QString> stored;
        int expected;
    };
    // Only the low two bits count, so 6 becomes 2 and -1 becomes 3, where a remainder would leave
    // -1 negative. Missing or non-numeric text means upright.
    const Case cases[] = {{std::nullopt, 0}, {"6", 2}, {"3", 3}, {"-1", 3}, {"sideways", 0}};
    for (const Case& c : cases) {
        InMemoryPreferencesStore store;
        if (c.stored) {
            store.setString(CameraOrientationPrefs::kRotationKey, *c.stored);
        }
        EXPECT_EQ(CameraOrientationPrefs::load(store).rotationQuarterTurns, c.expected)
            << c.stored.value_or("none").toStdString();
        EXPECT_FALSE(CameraOrientationPrefs::load(store).isMirrored);
    }
    InMemoryPreferencesStore store;
    // Saving wraps as well: four quarter turns are a full turn and are stored as "0".
    CameraOrientationPrefs::saveRotationQuarterTurns(store, 4);
    EXPECT_EQ(store.getString(CameraOrientationPrefs::kRotationKey), "0");
}

TEST(ScannerCartStep, DecrementRemovesTheLastUnitAndKeepsFractions) {
    CartLine line;
    line.quantity = 1;
    // nullopt means the line is to be removed, which differs from a quantity of 0. From 1.5 a
    // fraction is left, so that line stays.
    EXPECT_EQ(quantityAfterDecrement(line), std::nullopt);
    line.quantity = 1.5;
    EXPECT_EQ(quantityAfterDecrement(line), 0.5);
    line.quantity = 3;
    EXPECT_EQ(quantityAfterDecrement(line), 2);
}

// Keys as (text, milliseconds since the previous key); "\n" is Enter.
std::optional<QString> feed(KeyboardWedgeDetector& detector,
                            std::initializer_list<std::pair<QString, int>> keys) {
    // Each call starts its clock at 1000 again although the test reuses one detector, so the
    // expected results rely on Enter ending the sequence before it.
    std::int64_t now = 1000;
    // Holds the answer to the last Enter; keys without an Enter give nullopt.
    std::optional<QString> code;
    for (const auto& [text, gap] : keys) {
        now += gap;
        if (text == "\n") {
            code = detector.finish(now);
        } else {
            detector.addText(text, now);
        }
    }
    return code;
}

TEST(KeyboardWedgeDetector, TellsAScannerBurstFromTyping) {
    KeyboardWedgeDetector detector;
    // Gaps of 8 ms count as a scanner, gaps of 150 ms and more below as a person. Speed is not
    // enough: two fast characters are refused, while four are accepted further down.
    EXPECT_EQ(feed(detector, {{"4", 0}, {"0", 8}, {"0", 8}, {"6", 8}, {"1", 8}, {"\n", 8}}), "40061");
    EXPECT_EQ(feed(detector, {{"4", 0}, {"0", 200}, {"0", 180}, {"6", 220}, {"\n", 150}}), std::nullopt)
        << "typed by hand";
    EXPECT_EQ(feed(detector, {{"1", 0}, {"2", 8}, {"\n", 8}}), std::nullopt) << "too short";
    // The 400 ms gap drops "x" and starts afresh at "1", so a stray key does not spoil the scan
    // after it.
    EXPECT_EQ(feed(detector, {{"x", 0}, {"1", 400}, {"2", 5}, {"3", 5}, {"4", 5}, {"\n", 5}}), "1234")
        << "a slow key before the burst is not part of it";
    // The characters come as fast as a scanner's, but the gap before Enter is judged too.
    EXPECT_EQ(feed(detector, {{"1", 0}, {"2", 5}, {"3", 5}, {"4", 5}, {"\n", 300}}), std::nullopt)
        << "a late Enter";
}

}  // namespace
}  // namespace nelvo
