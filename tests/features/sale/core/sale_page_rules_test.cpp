/*
 * Pins the pure rules behind the sale page, mostly as tables of inputs and expected answers: how
 * the cart split measures and settles, when the scanner may open, what recent searches and
 * suggestions hold, and how price, stock, filters and thumbnails are worked out. No page,
 * container or store is built here; products come from a small helper and each rule is called
 * directly. The split, the scanner gate and the search keep state between calls, so the order of
 * the calls in their tests matters. The thumbnail test is the one that needs real files on disk.
 */
#include "features/products/domain/pos_advanced_filters.h"
#include "features/products/domain/pos_product_card_text.h"
#include "features/products/presentation/controllers/pos_thumbnail_source.h"
#include "features/sale/presentation/controllers/pos_cart_split.h"
#include "features/sale/presentation/controllers/pos_route_action.h"
#include "features/sale/presentation/controllers/pos_search_controller.h"
#include "manual_timers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Stock is tracked here, so the stock rules apply unless a test switches tracking off. The default
// threshold of 0 means that no amount counts as low.
PosProduct tracked(double stock, double threshold = 0) {
    PosProduct p;
    p.id = "p";
    p.name = "P";
    p.trackInventory = true;
    p.stockOnHand = stock;
    p.stockThresholdLow = threshold;
    return p;
}

TEST(SalePageLayoutTest, WideFromEightHundredForty) {
    EXPECT_TRUE(PosCartSplit::isWideLayout(840));
    EXPECT_FALSE(PosCartSplit::isWideLayout(839.9));
}

// The stops are -1, 0 and 1, and a positive velocity heads for the lower one. A speed of exactly
// 500 is no fling yet: 0.5 at -500 settles on 0, where a fling would end at 1. Without a fling the
// nearest stop wins and a tie goes down, so 0.5 gives 0 and -0.5 gives -1. A fling from an end
// stop outwards stays there.
TEST(SalePageLayoutTest, ReleaseGoesToNearestStopOrTheFlingsWay) {
    struct Case {
        double v, velocity, target;
    } cases[] = {
        {0.5, 500, 0},      {0.5, -500, 0},    {-0.5, 0, -1}, {0.2, 0, 0},    {0.7, 0, 1},
        {-0.9995, 501, -1}, {0.9995, -501, 1}, {0.3, 900, 0}, {0.3, -900, 1}, {-1, 900, -1},
        {1, -900, 1},       {0, 900, -1},      {0, -900, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosCartSplit::releaseTarget(c.v, c.velocity), c.target) << c.v << " at " << c.velocity;
    }
}

// The time grows with the distance, whatever the direction: 2 stops take 320 ms and half a stop
// takes 80 ms.
TEST(SalePageLayoutTest, AnimationTakesOneHundredSixtyMillisecondsPerStop) {
    EXPECT_EQ(PosCartSplit::animationMs(0, 1), 160);
    EXPECT_EQ(PosCartSplit::animationMs(-1, 1), 320);
    EXPECT_EQ(PosCartSplit::animationMs(0.5, 1), 80);
}

// The layout is computed first because dragUpdate scales the finger's pixels by the heights
// layoutNarrow stored: upwards by the rest height, downwards by the collapse extent, here 816 -
// 600 = 216.
TEST(SalePageLayoutTest, DragFollowsTheFingerAndShortLayoutsCannotCollapse) {
    PosCartSplit split;
    const auto tall = split.layoutNarrow(1000, 0);
    EXPECT_DOUBLE_EQ(tall.restHeight, 600);
    EXPECT_DOUBLE_EQ(tall.collapsedHeight, 816);
    EXPECT_DOUBLE_EQ(split.collapseExtent(), 216);
    // Dragging up by the rest height expands the cart fully.
    EXPECT_DOUBLE_EQ(split.dragUpdate(0, -600), 1);
    // Up 108 of 600 is 0.18 of the way; on the next line down 108 of 216 is half a stop, which
    // takes -0.5 to -1.
    EXPECT_DOUBLE_EQ(split.dragUpdate(0, 108 * -1), 0.18);
    EXPECT_DOUBLE_EQ(split.dragUpdate(-0.5, 108), -1);

    PosCartSplit shortSplit;
    const auto low = shortSplit.layoutNarrow(400, -1);
    EXPECT_DOUBLE_EQ(low.collapsedHeight, low.restHeight);
    EXPECT_DOUBLE_EQ(low.catalogueHeight, low.restHeight);
    // Collapsing changes no height in this short layout, yet the extent stays a positive 200, so a
    // drag still has a distance to be measured against.
    EXPECT_DOUBLE_EQ(shortSplit.collapseExtent(), 200);
    // Expanding the cart takes width from the catalogue's 600, so half way leaves 300. A collapsed
    // value of -1 does not widen it beyond 600.
    EXPECT_DOUBLE_EQ(PosCartSplit::wideCatalogueWidth(1000, 0.5), 300);
    EXPECT_DOUBLE_EQ(PosCartSplit::wideCatalogueWidth(1000, -1), 600);
}

// The gate closes with the first accepted scan action and stays closed until finished() is called.
// Another action or none never opens the scanner, and passing none also clears what last()
// remembers.
TEST(SalePageRouteActionTest, ScanBarcodeOpensOnceUntilFinished) {
    PosRouteActionGate gate;
    EXPECT_TRUE(gate.shouldOpenScanner(QStringLiteral("scan_barcode")));
    EXPECT_FALSE(gate.shouldOpenScanner(QStringLiteral("scan_barcode")));
    gate.finished();
    EXPECT_TRUE(gate.shouldOpenScanner(QStringLiteral("scan_barcode")));
    EXPECT_FALSE(gate.shouldOpenScanner(QStringLiteral("other")));
    EXPECT_FALSE(gate.shouldOpenScanner(std::nullopt));
    EXPECT_FALSE(gate.last().has_value());
}

TEST(SalePageSearchTest, RecentSearchesAreTrimmedBoundedAndMovedToTheFront) {
    test::ManualTimers timers;
    PosSearchController search(timers.makeTimer(), [](const QString&) {});
    RecentSearches& recent = search.recent();
    search.submitted(QStringLiteral("  tea"));
    EXPECT_EQ(recent.entries(), QStringList{QStringLiteral("tea")});
    // A text that is blank after trimming is not saved, so the single entry stays.
    search.submitted(QStringLiteral("   "));
    EXPECT_EQ(recent.entries().size(), 1);
    // Eight further searches fill the list to its bound of eight, which pushes "tea", the oldest,
    // out.
    for (int i = 1; i <= 8; ++i) {
        search.submitted(QStringLiteral("q%1").arg(i));
    }
    EXPECT_EQ(recent.entries().size(), 8);
    EXPECT_FALSE(recent.entries().contains(QStringLiteral("tea")));
    search.submitted(QStringLiteral("q3"));
    EXPECT_EQ(recent.entries().front(), QStringLiteral("q3"));
    EXPECT_EQ(recent.entries().size(), 8);
    // Entries are compared with case, so "Q3" joins "q3" and does not replace it.
    search.submitted(QStringLiteral("Q3"));
    EXPECT_EQ(recent.entries().mid(0, 2), (QStringList{QStringLiteral("Q3"), QStringLiteral("q3")}));
}

TEST(SalePageSearchTest, SuggestionsPutRecentFirstAndListAProductNameOnce) {
    using Kind = SearchSuggestion::Kind;
    const RecentSearches recent(
        RecentSearches::Sameness::exact,
        {QStringLiteral("Green tea"), QStringLiteral("tea cups"), QStringLiteral("coffee")});
    const QStringList names{QStringLiteral("green tea"), QStringLiteral("Black tea"),
                            QStringLiteral("Sugar")};
    // The query is trimmed and compared without case, which drops "coffee" and "Sugar". Recent
    // matches come before product names, each group in its given order.
    const auto options = posSearchSuggestions(QStringLiteral(" TEA "), recent, names);
    ASSERT_EQ(options.size(), 4u);
    // A recent search that names a product shows as the product: it carries no remove button.
    EXPECT_EQ(options[0], (SearchSuggestion{QStringLiteral("Green tea"), Kind::item}));
    EXPECT_EQ(options[1], (SearchSuggestion{QStringLiteral("tea cups"), Kind::recent}));
    // Equal texts are listed once; "green tea" differs from "Green tea" only in case and is its own text.
    EXPECT_EQ(options[2].text, QStringLiteral("green tea"));
    EXPECT_EQ(options[3], (SearchSuggestion{QStringLiteral("Black tea"), Kind::item}));
    // An empty query lists the recent searches as they are; with no product names to match, "Green
    // tea" is now of the recent kind.
    EXPECT_EQ(posSearchSuggestions({}, recent, {}),
              (std::vector<SearchSuggestion>{{QStringLiteral("Green tea"), Kind::recent},
                                             {QStringLiteral("tea cups"), Kind::recent},
                                             {QStringLiteral("coffee"), Kind::recent}}));

    QStringList many;
    for (int i = 0; i < 20; ++i) {
        many << QStringLiteral("item %1").arg(i);
    }
    // Twenty names match, and the list is cut at six.
    EXPECT_EQ(posSearchSuggestions(QStringLiteral("item"), RecentSearches(), many).size(), 6u);
}

// The card shows the base price plus the smallest adjustment, and "from" is set when the
// adjustments differ. 0 and 100 on 1000 give "from" 1000; 250 on both variants gives a plain 1250.
TEST(SalePageCardTest, PriceShowsFromOnlyForDifferentVariantAdjustments) {
    PosProduct p;
    p.priceMinor = 1000;
    EXPECT_EQ(posCardPrice(p), (PosCardPrice{1000, false}));
    p.variants.resize(2);
    p.variants[0].priceAdjustmentMinor = 0;
    p.variants[1].priceAdjustmentMinor = 100;
    EXPECT_EQ(posCardPrice(p), (PosCardPrice{1000, true}));
    p.variants[0].priceAdjustmentMinor = 250;
    p.variants[1].priceAdjustmentMinor = 250;
    EXPECT_EQ(posCardPrice(p), (PosCardPrice{1250, false}));
    EXPECT_TRUE(posProductNeedsConfiguration(p));
}

// Zero is out, and 3 is low under a threshold of 5 but normal under one of 0. An untracked product
// is normal even at -4.
TEST(SalePageCardTest, StockToneByTrackedStockAndThreshold) {
    EXPECT_EQ(posStockTone(tracked(0), std::nullopt), PosStockTone::out);
    EXPECT_EQ(posStockTone(tracked(3, 5), std::nullopt), PosStockTone::low);
    EXPECT_EQ(posStockTone(tracked(3, 0), std::nullopt), PosStockTone::normal);
    PosProduct untracked = tracked(-4, 5);
    untracked.trackInventory = false;
    EXPECT_EQ(posStockTone(untracked, std::nullopt), PosStockTone::normal);
}

TEST(SalePageFiltersTest, EffectiveStockUsesTheActiveBranchAndClampsTracked) {
    PosProduct p = tracked(7);
    PosBranchAvailability branch;
    branch.branchId = "b1";
    branch.stockOnHand = -3;
    p.branchSettings = {branch};
    // A row for the active branch replaces the product's own stock, and a tracked negative is
    // raised to 0. Branch b2 has no row, so the product's 7 stands.
    EXPECT_EQ(effectiveProductStockOnHand(p, std::string("b1")), 0);
    EXPECT_EQ(effectiveProductStockOnHand(p, std::string("b2")), 7);
    EXPECT_EQ(effectiveProductStockOnHand(p, std::nullopt), 7);
    // Untracked stock is not raised to 0. The product and its b1 row both hold -3, so this case
    // shows the missing clamp and not which of the two was read.
    p.trackInventory = false;
    p.stockOnHand = -3;
    EXPECT_EQ(effectiveProductStockOnHand(p, std::string("b1")), -3);
}

TEST(SalePageFiltersTest, ActiveCountCountsASortAlone) {
    PosAdvancedFilters f;
    EXPECT_EQ(f.activeCount(), 0);
    f.sortBy = PosProductSort::priceAsc;
    EXPECT_EQ(f.activeCount(), 1);
    // An empty source type counts as no filter, so the sort is still the one counted.
    f.sourceType = "";
    EXPECT_EQ(f.activeCount(), 1);
    // The values are given by position and so depend on the order of the struct's members; all
    // nine are set and each counts once.
    f = {PosProductStockFilter::inStock, "a", "t", 1.0, 2.0, true, true, true, PosProductSort::nameAsc};
    EXPECT_EQ(f.activeCount(), 9);
}

// Low stock means above 0 and at most the threshold, so 5 of 5 is low while 5.5 and 0 are not. The
// stock filters go by the amount even when stock is untracked, so -3 is out of stock here although
// its card tone is normal. Inactive products are left out unless the filters admit them.
TEST(SalePageFiltersTest, MatchingTable) {
    PosProduct untrackedNegative = tracked(-3);
    untrackedNegative.trackInventory = false;
    PosProduct inactive = tracked(4);
    inactive.isActive = false;
    PosProduct priced = tracked(1);
    priced.priceMinor = 1999;
    const auto stock = [](PosProductStockFilter s) {
        PosAdvancedFilters f;
        f.stockFilter = s;
        return f;
    };
    // Both bounds equal the price of 1999 minor units, so the band matches only if each end is
    // inclusive and the decimal bound 19.99, which has no exact binary form, still compares as
    // 1999.
    PosAdvancedFilters band;
    band.minPrice = 19.99;
    band.maxPrice = 19.99;
    PosAdvancedFilters above;
    above.minPrice = 20;
    struct Case {
        const char* name;
        PosProduct product;
        PosAdvancedFilters filters;
        bool matches;
    } cases[] = {
        {"low 5 of 5", tracked(5, 5), stock(PosProductStockFilter::lowStock), true},
        {"low 5.5 of 5", tracked(5.5, 5), stock(PosProductStockFilter::lowStock), false},
        {"low 0 of 5", tracked(0, 5), stock(PosProductStockFilter::lowStock), false},
        {"low threshold 0", tracked(1, 0), stock(PosProductStockFilter::lowStock), false},
        {"untracked -3 in stock", untrackedNegative, stock(PosProductStockFilter::inStock), false},
        {"untracked -3 out", untrackedNegative, stock(PosProductStockFilter::outOfStock), true},
        {"untracked -3 low", untrackedNegative, stock(PosProductStockFilter::lowStock), false},
        {"inactive hidden", inactive, PosAdvancedFilters{}, false},
        {"inactive admitted", inactive, PosAdvancedFilters{.includeInactive = true}, true},
        {"price band inclusive", priced, band, true},
        {"below minimum", priced, above, false},
        {"source exact", tracked(1), PosAdvancedFilters{.sourceType = "Store_native"}, false},
        {"tax profile", tracked(1), PosAdvancedFilters{.taxProfileId = "t1"}, false},
        {"customizable only", tracked(1), PosAdvancedFilters{.customizableOnly = true}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesPosAdvancedFilters(c.product, c.filters, std::nullopt), c.matches) << c.name;
    }
}

// Stocks 1, 9 and 4 and prices 300, 100 and 200 put the three products in a different order for
// each sort. The last check proves that the sorting worked on a copy.
TEST(SalePageFiltersTest, ApplySortsWithoutChangingTheInput) {
    std::vector<PosProduct> list{tracked(1), tracked(9), tracked(4)};
    list[0].name = "beta";
    list[0].priceMinor = 300;
    list[1].name = "Alpha";
    list[1].priceMinor = 100;
    list[2].name = "gamma";
    list[2].priceMinor = 200;
    const auto names = [](const std::vector<PosProduct>& ps) {
        std::vector<std::string> out;
        for (const auto& p : ps)
            out.push_back(p.name);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(applyPosAdvancedFilters(list, {.sortBy = PosProductSort::nameAsc}, {})),
              (V{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(names(applyPosAdvancedFilters(list, {.sortBy = PosProductSort::priceDesc}, {})),
              (V{"beta", "gamma", "Alpha"}));
    EXPECT_EQ(names(applyPosAdvancedFilters(list, {.sortBy = PosProductSort::stockDesc}, {})),
              (V{"Alpha", "gamma", "beta"}));
    EXPECT_EQ(names(list), (V{"beta", "Alpha", "gamma"}));
}

TEST(SalePageFiltersTest, OfferedSourceTypesKeepTheCurrentOneAndPriceTextsRoundTrip) {
    // No product has the source "zeta", but it is the current choice, so it stays on offer beside
    // the type found on the product.
    EXPECT_EQ(offeredSourceTypes({tracked(1)}, std::string("zeta")),
              (std::vector<std::string>{"store_native", "zeta"}));
    EXPECT_EQ(priceBoundText(25.0), "25");
    EXPECT_EQ(priceBoundText(12.5), "12.5");
    EXPECT_EQ(priceBoundText(std::nullopt), "");
    // Reading a bound trims the text first; a blank text and one that is no number both give no
    // bound.
    EXPECT_EQ(priceBoundFromText(" 12.5 "), 12.5);
    EXPECT_EQ(priceBoundFromText("abc"), std::nullopt);
    EXPECT_EQ(priceBoundFromText("  "), std::nullopt);
}

TEST(SalePageThumbnailTest, LocalReferencesOnlyFromTheAppsOwnFolders) {
    QTemporaryDir media;
    QTemporaryDir elsewhere;
    const QString inside = media.filePath(QStringLiteral("p.png"));
    const QString outside = elsewhere.filePath(QStringLiteral("p.png"));
    // The files have to exist, because canonicalFilePath() returns an empty string for a missing
    // one and the comparison below relies on it.
    for (const QString& path : {inside, outside}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QUrl base(QStringLiteral("https://api.example.test"));
    const QStringList allowed{media.path()};
    // An absolute path is the service's own path and loads from the network, never from disk.
    EXPECT_FALSE(resolvePosThumbnail(outside.toStdString(), base, allowed).localFile.has_value());
    EXPECT_EQ(resolvePosThumbnail(std::string("p.png"), base, allowed).localFile,
              QFileInfo(inside).canonicalFilePath());
    // None of these may resolve to a file: a network share, a drive path, a step up into the
    // neighbouring folder where p.png does exist, and a blank reference.
    for (const std::string& ref :
         {std::string("\\\\server\\share\\p.png"), std::string("C:\\Users\\p.png"),
          "../" + QDir(elsewhere.path()).dirName().toStdString() + "/p.png", std::string("   ")}) {
        const auto source = resolvePosThumbnail(ref, base, allowed);
        EXPECT_FALSE(source.localFile.has_value()) << ref;
    }
    // There is no such file in the allowed folder, so the relative reference becomes an address on
    // the base host.
    const auto remote = resolvePosThumbnail(std::string("products/p.png"), base, allowed);
    ASSERT_TRUE(remote.url.has_value());
    EXPECT_EQ(remote.url->host(), QStringLiteral("api.example.test"));
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

// An empty text is valid because it means no bound. Up to four decimals are accepted, so "1.2345"
// passes and "1.23456" does not, and blanks around a number are ignored.
TEST(SalePageFiltersTest, PriceTextsAreCheckedOnApply) {
    struct Case {
        const char* text;
        PosPriceTextError error;
    } cases[] = {
        {"", PosPriceTextError::none},        {"12.5", PosPriceTextError::none},
        {"1.2345", PosPriceTextError::none},  {"1.23456", PosPriceTextError::tooManyDecimals},
        {"-1", PosPriceTextError::belowZero}, {"12a", PosPriceTextError::notANumber},
        {" 3 ", PosPriceTextError::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkPriceBoundText(c.text), c.error) << c.text;
    }
}

}  // namespace
}  // namespace nelvo
