/*
 * Steps the start-up splash through its 2600 ms run with hand-driven tickers, so that no check
 * depends on real time. SplashTimeline turns a moment into a frame, the splash widget draws it,
 * and NelvoPosBootstrap swaps the splash for the root widget through a fade. The bootstrap asks
 * its factory for one ticker for the run and, when that ends, a second for the fade. The last test
 * saves rendered images.
 */
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "root/startup/nelvo_pos_bootstrap.h"
#include "root/startup/splash_timeline.h"
#include "root/startup/startup_texts.h"

#include "eventually.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace nelvo {
namespace {

TEST(SplashTimeline, LogoSizeBreakpoints) {
    // Each breakpoint is tried on both sides: 379 still gives 88, while 380 already gives 104.
    const std::pair<double, int> cases[] = {{379, 88},  {380, 104}, {519, 104},
                                            {520, 126}, {759, 126}, {760, 148}};
    for (auto [side, size] : cases) {
        EXPECT_EQ(SplashTimeline::logoSize(side), size) << side;
    }
}

TEST(SplashTimeline, AnimationsHoldTheirEndsOutsideTheirSpans) {
    const SplashFrame start = SplashTimeline::at(0);
    EXPECT_DOUBLE_EQ(start.logoOpacity, 0);
    EXPECT_DOUBLE_EQ(start.logoScale, 0.72);
    EXPECT_DOUBLE_EQ(start.progress, 0);
    // Progress runs from 1196 to 2444 ms, which is 46 % to 94 % of the 2600 ms run.
    const SplashFrame beforeProgress = SplashTimeline::at(1196);
    EXPECT_DOUBLE_EQ(beforeProgress.progress, 0);
    EXPECT_DOUBLE_EQ(beforeProgress.logoLift, 0);  // the lift ended at 1196 ms
    const SplashFrame end = SplashTimeline::at(2600);
    EXPECT_NEAR(end.logoScale, 1.0, 1e-9);
    EXPECT_NEAR(end.progress, 1.0, 1e-9);
    EXPECT_NEAR(end.pulse, 1.045, 1e-9);
    EXPECT_NEAR(SplashTimeline::at(2444).progress, 1.0, 1e-9);
}

// Keeps the tickers in the order they were made, so made[0] drives the run and made[1] the fade.
// The factory's lambda captures this, so a Tickers object must outlive the bootstrap that uses it;
// the tests declare it first.
struct Tickers {
    std::vector<ManualFrameTicker*> made;
    NelvoPosBootstrap::TickerFactory factory() {
        return [this](QObject* owner) -> FrameTicker* {
            auto* t = new ManualFrameTicker(owner);
            made.push_back(t);
            return t;
        };
    }
};

TEST(NelvoPosBootstrap, RootAppearsOnlyAfterTheRunAndTheFade) {
    Tickers tickers;
    int rootsMade = 0;
    NelvoPosBootstrap bootstrap(
        {},
        [&]() -> QWidget* {
            ++rootsMade;
            return new QLabel("root");
        },
        tickers.factory());
    bootstrap.resize(1180, 760);
    ASSERT_EQ(tickers.made.size(), 1u);
    // One millisecond short of the end, the root must not exist yet, not even hidden.
    tickers.made[0]->advanceTo(2599);
    EXPECT_EQ(rootsMade, 0);
    EXPECT_FALSE(bootstrap.root());
    tickers.made[0]->advanceTo(2600);
    EXPECT_EQ(rootsMade, 1);
    ASSERT_TRUE(bootstrap.root());
    EXPECT_TRUE(bootstrap.fading());
    ASSERT_EQ(tickers.made.size(), 2u);
    // The fade's ticker counts from its own zero, so 260 is half of the 520 ms fade and the splash
    // must still be there.
    tickers.made[1]->advanceTo(260);
    EXPECT_TRUE(bootstrap.splash());
    tickers.made[1]->advanceTo(520);
    EXPECT_FALSE(bootstrap.fading());
    // fading() is already false, but the splash may take longer to go, so its removal is waited
    // for.
    ASSERT_EVENTUALLY(!bootstrap.splash());
    // A late tick of the finished splash creates nothing more.
    EXPECT_EQ(rootsMade, 1);
}

TEST(NelvoPosBootstrap, DisposedBeforeTheEndCallsNothing) {
    Tickers tickers;
    int rootsMade = 0;
    {
        NelvoPosBootstrap bootstrap(
            {},
            [&]() -> QWidget* {
                ++rootsMade;
                return new QLabel("root");
            },
            tickers.factory());
        // The bootstrap is destroyed at the closing brace, 1000 ms into the run. The counter lives
        // outside the block so it can be read afterwards.
        tickers.made[0]->advanceTo(1000);
    }
    EXPECT_EQ(rootsMade, 0);
}

TEST(AnimatedNelvoPosSplashScreen, StaysLeftToRightUnderArabic) {
    ManualFrameTicker ticker;
    QWidget parent;
    // Qt children inherit their parent's layout direction unless they set one, so the splash has
    // to set its own. The ticker is declared before the parent, which deletes the splash, and so
    // outlives it.
    parent.setLayoutDirection(Qt::RightToLeft);
    auto* splash = new AnimatedNelvoPosSplashScreen(
        {}, &ticker, [] {}, &parent);
    EXPECT_EQ(splash->layoutDirection(), Qt::LeftToRight);
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

// Saves the splash at two moments, in English and in Arabic, for a person to look at
// (build/screenshots/).
TEST(AnimatedNelvoPosSplashScreen, RendersForReview) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    for (const char* language : {"en", "ar"}) {
        ManualFrameTicker ticker;
        AnimatedNelvoPosSplashScreen splash(
            splashTextsFrom(*platformAppLocalizations(AppLocale::parse(QString::fromLatin1(language)))),
            &ticker, [] {});
        splash.resize(1180, 760);
        // At 900 ms the progress has not begun; 2200 ms falls within its span.
        for (int ms : {900, 2200}) {
            ticker.advanceTo(ms);
            const QImage image = splash.grab().toImage();
            EXPECT_FALSE(image.isNull());
            image.save(folder + QStringLiteral("/splash-%1-%2ms.png").arg(QLatin1String(language)).arg(ms));
        }
    }
}

}  // namespace
}  // namespace nelvo
