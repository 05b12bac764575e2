#pragma once

#include "root/startup/frame_ticker.h"
#include "root/startup/splash_timeline.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace nelvo {

struct SplashTexts {
    QString tagline = QStringLiteral("Modern retail. Faster checkout. Smarter inventory.");
    QString preparing = QStringLiteral("Preparing your workspace");
    QString poweredBy = QStringLiteral("Powered by Dravenco INC");
};

// The animated brand splash. Runs once for 2,600 ms on its ticker, then calls `onComplete` once.
// Laid out left to right in every language.
class AnimatedNelvoPosSplashScreen final : public QWidget {
    Q_OBJECT

public:
    AnimatedNelvoPosSplashScreen(SplashTexts texts, FrameTicker* ticker, std::function<void()> onComplete,
                                 QWidget* parent = nullptr);
    ~AnimatedNelvoPosSplashScreen() override;

    const SplashFrame& frame() const { return frame_; }
    int logoSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onTick(double elapsedMs);

    SplashTexts texts_;
    QPointer<FrameTicker> ticker_;
    std::function<void()> onComplete_;
    SplashFrame frame_;
    bool completed_ = false;
};

}  // namespace nelvo
