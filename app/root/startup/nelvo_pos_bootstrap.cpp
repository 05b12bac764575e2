/*
 * Stacks the splash and the root application in one layout and moves from the first to the second.
 * The splash starts its own ticker while being constructed and calls completeSplash() on its last
 * tick; that builds the root and starts a second ticker, whose ticks run onFadeTick() until the
 * fade is over and the splash is scheduled for deletion.
 */
#include "root/startup/nelvo_pos_bootstrap.h"

#include "core/startup/easing.h"

#include <QGraphicsOpacityEffect>
#include <QStackedLayout>

namespace nelvo {

NelvoPosBootstrap::NelvoPosBootstrap(SplashTexts texts, RootFactory rootFactory, TickerFactory tickerFactory,
                                     QWidget* parent)
    : QWidget(parent), rootFactory_(std::move(rootFactory)), tickerFactory_(std::move(tickerFactory)) {
    if (!tickerFactory_) {
        tickerFactory_ = [](QObject* owner) -> FrameTicker* { return new TimerFrameTicker(owner); };
    }
    layout_ = new QStackedLayout(this);
    layout_->setStackingMode(QStackedLayout::StackAll);
    layout_->setContentsMargins(0, 0, 0, 0);
    FrameTicker* splashTicker = tickerFactory_(this);
    splash_ = new AnimatedNelvoPosSplashScreen(std::move(texts), splashTicker, [this] { completeSplash(); });
    layout_->addWidget(splash_);
}

void NelvoPosBootstrap::completeSplash() {
    if (splashComplete_) {
        return;
    }
    splashComplete_ = true;
    root_ = rootFactory_();
    // The root is made fully transparent before it joins the layout, so it cannot flash over the
    // splash.
    rootOpacity_ = new QGraphicsOpacityEffect(root_);
    rootOpacity_->setOpacity(0.0);
    root_->setGraphicsEffect(rootOpacity_);
    layout_->addWidget(root_);
    root_->raise();
    splashOpacity_ = new QGraphicsOpacityEffect(splash_);
    splash_->setGraphicsEffect(splashOpacity_);
    fadeTicker_ = tickerFactory_(this);
    connect(fadeTicker_, &FrameTicker::ticked, this, &NelvoPosBootstrap::onFadeTick);
    fadeTicker_->start();
}

void NelvoPosBootstrap::onFadeTick(double elapsedMs) {
    const double t = std::min(1.0, elapsedMs / SplashTimeline::kCrossFadeMs);
    if (splashOpacity_) {
        splashOpacity_->setOpacity(1.0 - easing::easeInCubic(t));
    }
    if (rootOpacity_) {
        rootOpacity_->setOpacity(easing::easeOutCubic(t));
    }
    if (t < 1.0) {
        return;
    }
    fadeTicker_->stop();
    // This runs inside the ticker's own signal, so the ticker must be deleted later, not here.
    fadeTicker_->deleteLater();
    fadeTicker_ = nullptr;
    // An opacity effect renders the whole tree offscreen each frame; the settled application does
    // without it.
    root_->setGraphicsEffect(nullptr);
    // Removing an effect deletes it, so the pointer would dangle; the splash's effect goes with
    // the splash.
    rootOpacity_ = nullptr;
    splashOpacity_ = nullptr;
    if (splash_) {
        layout_->removeWidget(splash_);
        splash_->deleteLater();
    }
    layout_->setCurrentWidget(root_);
}

}  // namespace nelvo
