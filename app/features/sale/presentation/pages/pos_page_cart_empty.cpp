#include "features/sale/presentation/pages/pos_page_cart_empty.h"

#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/presentation/pages/empty_cart_motion.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace nelvo {

QColor withAlpha(QRgb rgb, double alpha) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(alpha));
    return c;
}

namespace {

// The cart badge, lifted and grown by the empty state's animation.
// Tells its owner whenever the owner's window became active or stopped being active.
class WindowActivationWatch final : public QObject {
public:
    WindowActivationWatch(QObject* owner, std::function<void()> changed)
        : QObject(owner), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            changed_();
        }
        return false;
    }

private:
    std::function<void()> changed_;
};

class CartBadge final : public QWidget {
public:
    explicit CartBadge(QWidget* parent) : QWidget(parent) { setFixedSize(84, 100); }
    void setStep(int step) {
        if (step != step_) {
            step_ = step;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), drawn(step_));
    }

private:
    // The badge at each step of the drift, drawn once for the theme's colour and then copied: a
    // scaled icon and a large anti-aliased disc each step cost more than the copy.
    const QImage& drawn(int step) {
        const QRgb colour = NelvoTheme::current().colorScheme.primary;
        const qreal ratio = devicePixelRatioF();
        if (colour != colour_ || ratio != ratio_) {
            steps_ = {};
            colour_ = colour;
            ratio_ = ratio;
        }
        QImage& image = steps_[std::size_t(step)];
        if (!image.isNull()) {
            return image;
        }
        image = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = EmptyCartMotion::valueOfStep(step);
        const double scale = 1 + 0.06 * t;
        p.translate(42, 58 - 10 * t);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(colour));
        p.drawEllipse(QPointF(0, 0), 42, 42);
        // On the brand circle the cart stays dark in both themes, as the step cache assumes.
        paintIcon(p, nelvoIcon(NelvoIconName::cart), QRectF(-20, -20, 40, 40), QColor(Qt::black));
        return image;
    }

    int step_ = 0;
    QRgb colour_ = 0;
    qreal ratio_ = 0;
    std::array<QImage, EmptyCartMotion::kSteps + 1> steps_;
};

// A hint label on the empty cart, on the theme's surface seen through, painted with the theme of
// the moment so it reads in light and dark alike.
class HintChip final : public QFrame {
public:
    explicit HintChip(QWidget* parent) : QFrame(parent) { setObjectName(QStringLiteral("emptyStateChip")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = QColor::fromRgba(NelvoTheme::current().colorScheme.surface);
        fill.setAlphaF(0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// An icon drawn when painted, so it takes the colours of the theme in effect then.
class HintGlyph final : public QWidget {
public:
    HintGlyph(NelvoIconName icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        nelvoIcon(icon_).paint(&p, rect());
    }

private:
    NelvoIconName icon_;
};

QWidget* hintChip(NelvoIconName icon, const QString& text, QWidget* parent) {
    auto* chip = new HintChip(parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    row->addWidget(new HintGlyph(icon, chip));
    // A chip wider than a narrow pane keeps its whole text on two lines.
    auto* label = plainTextLabel(text, chip);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return chip;
}

}  // namespace

CartEmptyState::CartEmptyState(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("cartEmptyState"));
    setMinimumHeight(260);
    const AppLocalizations& l10n = localizationsOf(parent);
    auto* outer = new QHBoxLayout(this);
    auto* column = new QWidget(this);
    column->setMaximumWidth(340);
    // No alignment of its own: an aligned layout narrows itself to its preferred width, where its
    // texts wrap into more lines than the height it was given holds.
    auto* layout = new QVBoxLayout(column);
    badge_ = new CartBadge(column);
    layout->addWidget(badge_, 0, Qt::AlignHCenter);
    auto* title = plainTextLabel(l10n.posCorePosYourCartIsReady(), column);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* text = plainTextLabel(l10n.posCorePosTapAnyProductCardOrScanABarcodeTo(), column);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    // A centred wrap: in a narrow pane the chips take more rows instead of being cut.
    auto* chipHolder = new QWidget(column);
    chipHolder->setObjectName(QStringLiteral("emptyStateChips"));
    auto* chips = new WrapLayout(chipHolder, 8, 8);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setCentred(true);
    chips->addWidget(hintChip(NelvoIconName::search, l10n.posCorePosScanBarcode(), chipHolder));
    chips->addWidget(hintChip(NelvoIconName::box, l10n.posCorePosTapProducts(), chipHolder));
    chips->addWidget(hintChip(NelvoIconName::check, l10n.posCorePosCheckoutWhenReady(), chipHolder));
    layout->addWidget(chipHolder);
    // The column takes the card's whole width up to its maximum, centred by the stretches: the
    // card's height is reckoned for the width the column gets, so the column is never narrower
    // than that, where its texts and chips would wrap into more rows than the card has room for.
    outer->addStretch(0);
    outer->addWidget(column, 1, Qt::AlignVCenter);
    outer->addStretch(0);

    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] { advance(); });
    // A child hears of its window's activation only through these events, not as a change event.
    installEventFilter(new WindowActivationWatch(this, [this] { followWindow(); }));
}

void CartEmptyState::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Each showing starts the drift again from its beginning.
    shownMs_ = 0;
    step_ = 0;
    static_cast<CartBadge*>(badge_)->setStep(0);
    tick_.stop();
    followWindow();
}

void CartEmptyState::hideEvent(QHideEvent* event) {
    followWindow();
    QFrame::hideEvent(event);
}

void CartEmptyState::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        followWindow();
    }
}

void CartEmptyState::followWindow() {
    // Nobody watches a card of a window in the background: it stands still there and costs no
    // frame, and goes on from the same point when the window comes back.
    const bool moving = isVisible() && isActiveWindow();
    if (moving == tick_.isActive()) {
        return;
    }
    if (moving) {
        clock_.start();
        tick_.start(int(EmptyCartMotion::msToNextStep(shownMs_)));
    } else {
        shownMs_ += clock_.isValid() ? clock_.elapsed() : 0;
        clock_.invalidate();
        tick_.stop();
    }
}

void CartEmptyState::advance() {
    const std::int64_t elapsed = shownMs_ + clock_.elapsed();
    tick_.start(int(EmptyCartMotion::msToNextStep(elapsed)));
    const int step = EmptyCartMotion::stepAt(elapsed);
    if (step == step_) {
        return;
    }
    const QRegion before = glowRegion(step_);
    step_ = step;
    static_cast<CartBadge*>(badge_)->setStep(step_);
    update(before | glowRegion(step_));
}

QRect CartEmptyState::glowRect(int glow, int step) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int travel = int(std::lround(22 * EmptyCartMotion::valueOfStep(step)));
    if (glow == 0) {
        return QRect(rtl ? -8 : width() + 8 - 120, travel - 38, 120, 120);
    }
    const int start = -8 - travel;
    return QRect(rtl ? width() - start - 140 : start, height() + 42 - 140, 140, 140);
}

QRegion CartEmptyState::glowRegion(int step) const {
    return QRegion(glowRect(0, step).adjusted(-1, -1, 1, 1)) |
           QRegion(glowRect(1, step).adjusted(-1, -1, 1, 1));
}

struct CartEmptyState::Art {
    QSize size;
    qreal ratio = 1;
    bool rtl = false;
    std::array<QRgb, 7> colours{};
    QPainterPath outline;
    QImage card;
    std::array<std::array<QImage, EmptyCartMotion::kSteps + 1>, 2> glows;
};

CartEmptyState::~CartEmptyState() = default;

CartEmptyState::Art& CartEmptyState::art() {
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    const std::array<QRgb, 7> colours{colors.primaryContainer,
                                      colors.tertiary,
                                      colors.secondaryContainer,
                                      colors.surfaceContainerHighest,
                                      colors.primary,
                                      colors.secondary,
                                      QRgb(0)};
    const qreal ratio = devicePixelRatioF();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (art_ && art_->size == size() && art_->ratio == ratio && art_->rtl == rtl &&
        art_->colours == colours) {
        return *art_;
    }
    art_ = std::make_unique<Art>();
    art_->size = size();
    art_->ratio = ratio;
    art_->rtl = rtl;
    art_->colours = colours;
    art_->outline.addRoundedRect(QRectF(rect()), 20, 20);
    art_->card = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    art_->card.setDevicePixelRatio(ratio);
    art_->card.fill(Qt::transparent);
    QPainter p(&art_->card);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, QColor::fromRgba(colors.primaryContainer));
    // The tertiary tone taken towards the highest surface, so its brightness follows the theme and
    // the texts above it stay readable in dark mode.
    const QColor tone = QColor::fromRgba(colors.tertiary ? colors.tertiary : colors.secondaryContainer);
    const QColor base = QColor::fromRgba(colors.surfaceContainerHighest);
    fill.setColorAt(0.5, QColor((tone.red() + 3 * base.red()) / 4, (tone.green() + 3 * base.green()) / 4,
                                (tone.blue() + 3 * base.blue()) / 4));
    fill.setColorAt(1, QColor::fromRgba(colors.surfaceContainerHighest));
    p.setClipPath(art_->outline);
    p.fillRect(rect(), fill);
    return *art_;
}

const QImage& CartEmptyState::glowImage(int glow, int step) {
    Art& drawn = art();
    QImage& image = drawn.glows[std::size_t(glow)][std::size_t(step)];
    if (!image.isNull()) {
        return image;
    }
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    const QRect place = glowRect(glow, step);
    image = QImage(place.size() * drawn.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawn.ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-place.topLeft());
    // The card's rounded corners cut the glows as they cut the card.
    p.setClipPath(drawn.outline);
    QColor colour = glow == 0 ? withAlpha(colors.primary, 0.16)
                              : withAlpha(colors.tertiary ? colors.tertiary : colors.secondary, 0.12);
    const QPointF centre = QRectF(place).center();
    const double radius = place.width() / 2.0;
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    return image;
}

void CartEmptyState::paintEvent(QPaintEvent* event) {
    const QImage& top = glowImage(0, step_);
    const QImage& bottom = glowImage(1, step_);
    const QImage& card = art().card;
    QPainter p(this);
    // One plain rectangle at a time: copies under a clip of several rectangles go span by span.
    for (const QRect& exposed : event->region()) {
        p.setClipRect(exposed);
        p.drawImage(QPoint(0, 0), card);
        p.drawImage(glowRect(0, step_).topLeft(), top);
        p.drawImage(glowRect(1, step_).topLeft(), bottom);
    }
}

// ---- loading

CartPaneLoading::CartPaneLoading(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("cartPaneLoading"));
    setMinimumHeight(460);
}

void CartPaneLoading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = NelvoTheme::current().brightness() == Brightness::dark;
    p.setPen(Qt::NoPen);
    p.setBrush(dark ? QColor(255, 255, 255, 51) : QColor(0, 0, 0, 18));
    const double w = width() - 32;
    double y = 16;
    const auto bar = [&](double width, double height, double gap) {
        p.drawRoundedRect(QRectF(16, y, width, height), 12, 12);
        y += height + gap;
    };
    bar(140, 20, 16);
    bar(180, 40, 16);
    for (int i = 0; i < 3; ++i) {
        bar(w, 16, 10);
        bar(120, 14, 10);
        bar(w, 36, 16);
    }
    bar(w, 18, 10);
    bar(w, 18, 16);
    bar(w, 42, 0);
}

}  // namespace nelvo
