/*
 * Paints the whole splash from a single SplashFrame. Each tick reaches onTick(), which replaces
 * frame_ with the values for that moment and requests a repaint; paintEvent() then draws from back
 * to front: background, glow, grid, vignette, dots, then the centred column and the footer. No
 * value is carried from one frame to the next, so a skipped tick only loses a picture. The tick
 * that reaches the full duration stops the ticker and fires the completion callback.
 */
#include "root/startup/splash_screen.h"

#include "design_system/display/brand_images.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace nelvo {

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kBackgroundTop(0x08, 0x0C, 0x1A);
const QColor kBackgroundBottom(0x10, 0x14, 0x2E);
const QColor kViolet(0x7C, 0x4D, 0xFF);
const QColor kBrandBlue(0x2F, 0x5B, 0xFF);

// Places of the seven glowing dots, as fractions of the screen.
constexpr double kDots[7][2] = {{0.12, 0.18}, {0.82, 0.14}, {0.26, 0.78}, {0.68, 0.82},
                                {0.90, 0.56}, {0.06, 0.52}, {0.50, 0.10}};

// The application icon with rounded corners; the brand gradient where the image is missing.
void paintLogoMark(QPainter& p, const QRectF& box) {
    // Loaded at the first paint and kept for the life of the process; an image that failed to load
    // stays null, so the gradient is used from then on.
    static const QImage mark(brandMarkAsset());
    QPainterPath rounded;
    rounded.addRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
    p.save();
    p.setClipPath(rounded);
    if (mark.isNull()) {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, kBrandBlue);
        fill.setColorAt(1, kViolet);
        p.fillPath(rounded, fill);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box, mark);
    }
    p.restore();
}

// A font of a fractional pixel size (13.5 px), which QFont takes only as points.
QFont pixelFont(QFont font, double pixels, const QPaintDevice& device) {
    // 72 points make an inch: at 96 dpi, 13.5 px becomes 13.5 * 72 / 96 = 10.125 pt. The lower
    // bound of 1 prevents division by zero.
    font.setPointSizeF(pixels * 72.0 / std::max(1, device.logicalDpiY()));
    return font;
}

}  // namespace

AnimatedNelvoPosSplashScreen::AnimatedNelvoPosSplashScreen(SplashTexts texts, FrameTicker* ticker,
                                                           std::function<void()> onComplete, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), ticker_(ticker), onComplete_(std::move(onComplete)) {
    setObjectName(QStringLiteral("nelvo-pos-splash"));
    setLayoutDirection(Qt::LeftToRight);
    // This stops Qt from clearing the widget before painting, so paintEvent() must cover every
    // pixel; its first fill does, with opaque colours.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(ticker_, &FrameTicker::ticked, this, &AnimatedNelvoPosSplashScreen::onTick);
    frame_ = SplashTimeline::at(0);
    ticker_->start();
}

AnimatedNelvoPosSplashScreen::~AnimatedNelvoPosSplashScreen() {
    // This widget does not own the ticker, which may already be gone; the guarded pointer is null
    // then.
    if (ticker_) {
        ticker_->stop();
    }
}

int AnimatedNelvoPosSplashScreen::logoSize() const {
    return SplashTimeline::logoSize(std::min(width(), height()));
}

void AnimatedNelvoPosSplashScreen::onTick(double elapsedMs) {
    if (completed_) {
        return;
    }
    frame_ = SplashTimeline::at(elapsedMs);
    update();
    if (elapsedMs >= SplashTimeline::kDurationMs) {
        // Set before the callback runs, so a tick that arrives during or after it returns early
        // and onComplete_ is called once.
        completed_ = true;
        ticker_->stop();
        if (onComplete_) {
            onComplete_();
        }
    }
}

void AnimatedNelvoPosSplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const SplashFrame& f = frame_;

    QLinearGradient bg(area.topLeft(), area.bottomLeft());
    bg.setColorAt(0, kBackgroundTop);
    bg.setColorAt(1, kBackgroundBottom);
    p.fillRect(area, bg);
    const QPointF glowCentre(area.width() * (0.35 + 0.3 * f.background),
                             area.height() * (0.3 + 0.2 * f.background));
    QRadialGradient glow(glowCentre, std::max(area.width(), area.height()) * 0.6);
    QColor violet = kViolet;
    violet.setAlphaF(0.28);
    glow.setColorAt(0, violet);
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(area, glow);

    // Grid drifting one cell per run, under a vignette.
    const double cell = 42;
    // At orbMotion 1 the shift is 42 and fmod brings it back to 0, so the grid ends where it
    // began.
    const double shift = cell * f.orbMotion;
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (double x = std::fmod(shift, cell); x < area.width(); x += cell) {
        p.drawLine(QPointF(x, 0), QPointF(x, area.height()));
    }
    for (double y = std::fmod(shift, cell); y < area.height(); y += cell) {
        p.drawLine(QPointF(0, y), QPointF(area.width(), y));
    }
    QRadialGradient vignette(area.center(), std::max(area.width(), area.height()) * 0.75);
    vignette.setColorAt(0.55, Qt::transparent);
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(area, vignette);

    for (int i = 0; i < 7; ++i) {
        // Each dot is a seventh of a turn ahead of the one before, and all make one full turn as
        // orbMotion goes from 0 to 1.
        const double phase = 2 * kPi * (f.orbMotion + i / 7.0);
        const QPointF c(area.width() * kDots[i][0] + 8 * std::cos(phase),
                        area.height() * kDots[i][1] + 7 * std::sin(phase));
        QRadialGradient dot(c, 10);
        QColor light(170, 150, 255);
        light.setAlphaF(0.45 + 0.35 * std::sin(phase));
        dot.setColorAt(0, light);
        dot.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(c, 10, 10);
    }

    // The centred column: logo, brand lockup, status pill, progress bar; the footer at the bottom.
    const double logo = logoSize();
    const double lockupHeight = 34 + 10 + 18;
    // These terms must match the steps by which y advances below. On a 1180 by 760 widget the logo
    // is 148, the column 210.16 + 169 = 379.16, the free space 760 - 379.16 - 42 = 338.84, and the
    // column starts at about 158.
    const double columnHeight = logo * 1.42 + 30 + lockupHeight + 18 + 28 + 26 + 5;
    // A widget too short for the column gives 0, so the column starts at the top edge instead of
    // above it.
    const double free = std::max(0.0, area.height() - columnHeight - 26 - 16);
    double y = free * 7.0 / 15.0;
    const double cx = area.width() / 2;

    p.save();
    p.setOpacity(f.logoOpacity);
    const double scale = f.logoScale * f.pulse;
    // 0.71 is half the card's 1.42, so the origin lands on the card's centre and scaling leaves
    // that centre in place. A positive lift means lower: the logo starts 18 px down and rises.
    p.translate(cx, y + logo * 0.71 + f.logoLift);
    p.scale(scale, scale);
    QRadialGradient halo(QPointF(0, 0), logo * 1.025);
    QColor haloColor = kBrandBlue;
    haloColor.setAlphaF(0.35);
    halo.setColorAt(0, haloColor);
    halo.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), logo * 1.025, logo * 1.025);
    const QRectF card(-logo * 0.71, -logo * 0.71, logo * 1.42, logo * 1.42);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(card, logo * 0.3, logo * 0.3);
    paintLogoMark(p, QRectF(-logo / 2, -logo / 2, logo, logo));
    p.restore();
    y += logo * 1.42 + 30;

    p.save();
    p.setOpacity(f.titleOpacity);
    QFont title = font();
    title.setPixelSize(34);
    title.setWeight(QFont::Black);
    p.setFont(title);
    const QRectF titleBox(28, y + f.titleLift, area.width() - 56, 40);
    QLinearGradient titleFill(titleBox.topLeft(), titleBox.topRight());
    titleFill.setColorAt(0.3, QColor(0xE8, 0xEC, 0xFF));
    titleFill.setColorAt(0.7, QColor(0xB9, 0xA8, 0xFF));
    p.setPen(QPen(QBrush(titleFill), 1));
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Nelvo POS"));
    p.setFont(pixelFont(font(), 13.5, *this));
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(28, y + f.titleLift + 44, area.width() - 56, 20), Qt::AlignHCenter | Qt::AlignTop,
               texts_.tagline);
    p.restore();
    y += lockupHeight + 18;

    p.save();
    p.setOpacity(f.metaOpacity);
    QFont small = font();
    small.setPixelSize(12);
    p.setFont(small);
    const double textWidth = QFontMetricsF(small).horizontalAdvance(texts_.preparing);
    // Left padding, dot, gap, text, right padding: a text 140 px wide gives a pill of 188, with
    // the text starting 32 in.
    const double pillWidth = 16 + 7 + 9 + textWidth + 16;
    const QRectF pill(cx - pillWidth / 2, y, pillWidth, 28);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawRoundedRect(pill, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawEllipse(QPointF(pill.left() + 16 + 3.5, pill.center().y()), 3.5, 3.5);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(pill.left() + 16 + 7 + 9, pill.top(), textWidth + 2, 28),
               Qt::AlignVCenter | Qt::AlignLeft, texts_.preparing);
    y += 28 + 26;
    const double barWidth = std::min(210.0, area.width() - 56);
    const QRectF track(cx - barWidth / 2, y, barWidth, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(track, 2.5, 2.5);
    // The gradient spans the whole track, not the filled part, so growing progress uncovers the
    // colours instead of stretching them.
    QLinearGradient barFill(track.topLeft(), track.topRight());
    barFill.setColorAt(0, kBrandBlue);
    barFill.setColorAt(1, kViolet);
    p.setBrush(barFill);
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::clamp(f.progress, 0.0, 1.0), 5),
                      2.5, 2.5);
    p.setFont(pixelFont(font(), 11.5, *this));
    p.setPen(QColor(255, 255, 255, 140));
    // The 26 and 16 are the bottom margin and line height already taken off the free space; the
    // footer still fades with metaOpacity.
    p.drawText(QRectF(28, area.height() - 26 - 16, area.width() - 56, 16), Qt::AlignHCenter | Qt::AlignBottom,
               texts_.poweredBy);
    p.restore();
}

}  // namespace nelvo
