#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QRegion>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace nelvo {

// A theme colour (`rgb` as the scheme holds it) at `alpha`.
QColor withAlpha(QRgb rgb, double alpha);

// Shown in place of the lines while the cart has none.
class CartEmptyState final : public QFrame {
    Q_OBJECT
public:
    explicit CartEmptyState(QWidget* parent = nullptr);
    ~CartEmptyState() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs while the card is on screen in the active window; a pause keeps the point reached.
    void followWindow();
    void advance();
    // Where the glows are drawn at a step.
    QRegion glowRegion(int step) const;
    // Glow 0 (the top one) or 1 at a step; their travel is two pixels a step, so whole pixels.
    QRect glowRect(int glow, int step) const;
    // The card and its glows drawn once for its size and colours, then only copied: a step copies
    // two small images instead of filling the card's gradient and two radial gradients again
    // (fills that tall go to the raster engine's thread pool, several hand-offs a step).
    struct Art;
    Art& art();
    const QImage& glowImage(int glow, int step);
    std::unique_ptr<Art> art_;
    QTimer tick_;
    QElapsedTimer clock_;
    std::int64_t shownMs_ = 0;
    int step_ = 0;
    QWidget* badge_;
};

// The placeholder while the cart loads for the first time; it does not move.
class CartPaneLoading final : public QFrame {
    Q_OBJECT
public:
    explicit CartPaneLoading(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nelvo
