/*
 * Hosts two child widgets in turn, driven by a ticker for each phase; both tickers come from the
 * same factory, so a test can step the whole start-up by hand.
 */
#pragma once

#include "root/startup/frame_ticker.h"
#include "root/startup/splash_screen.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsOpacityEffect;
class QStackedLayout;

namespace nelvo {

// Shows the splash until its run ends, then cross-fades (520 ms) to the root application, which is
// created only at that moment.
class NelvoPosBootstrap final : public QWidget {
    Q_OBJECT

public:
    using RootFactory = std::function<QWidget*()>;
    using TickerFactory = std::function<FrameTicker*(QObject* parent)>;

    // An empty tickerFactory selects TimerFrameTicker.
    NelvoPosBootstrap(SplashTexts texts, RootFactory rootFactory, TickerFactory tickerFactory = {},
                      QWidget* parent = nullptr);

    bool splashComplete() const { return splashComplete_; }
    QWidget* splash() const { return splash_; }
    QWidget* root() const { return root_; }
    // The ticker is held only during the fade, so its pointer doubles as the state flag.
    bool fading() const { return fadeTicker_ != nullptr; }

private:
    void completeSplash();
    void onFadeTick(double elapsedMs);

    RootFactory rootFactory_;
    TickerFactory tickerFactory_;
    QStackedLayout* layout_;
    // Clears itself once the splash is deleted after the fade, so splash() then returns null.
    QPointer<AnimatedNelvoPosSplashScreen> splash_;
    QPointer<QWidget> root_;
    FrameTicker* fadeTicker_ = nullptr;
    QGraphicsOpacityEffect* splashOpacity_ = nullptr;
    QGraphicsOpacityEffect* rootOpacity_ = nullptr;
    bool splashComplete_ = false;
};

}  // namespace nelvo
