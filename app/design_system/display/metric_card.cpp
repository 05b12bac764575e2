/*
 * Builds a card from small painted widgets and elided labels, stacked in one column. The card
 * holds the variant, trend and values; their setters store the new state and call refresh(), which
 * pushes it into the parts and decides which are visible. Label, value and caption texts go
 * straight to their labels instead. The parts skip updates that change nothing, so refresh() can
 * run in full after any of these changes. Theme colours are looked up while painting rather than
 * stored.
 */
#include "design_system/display/metric_card.h"

#include "design_system/display/elided_label.h"
#include "design_system/display/sparkline_geometry.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// 40 x 40, rounded 12: the icon in its colour on that colour at 12 %, or (gradient) the brand
// gradient icon on the brand wash.
class IconBadge final : public QWidget {
public:
    IconBadge(QIcon icon, QRgb color, QWidget* parent)
        : QWidget(parent), icon_(std::move(icon)), color_(color) {
        setFixedSize(40, 40);
    }
    void setGradient(bool gradient) {
        if (gradient == gradient_) {
            return;
        }
        gradient_ = gradient;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        // A 20-pixel icon centred in the 40-pixel badge, with 10 left on each side.
        const QRectF iconBox(10, 10, 20, 20);
        if (gradient_) {
            p.fillPath(shape, NelvoGradients::primaryWash(NelvoTheme::current().tokens.isDark));
            paintIcon(p, icon_, iconBox, NelvoGradients::brand());
        } else {
            p.fillPath(shape, toQColor(withOpacity(color_, 0.12)));
            paintIcon(p, icon_, iconBox, toQColor(color_));
        }
    }

private:
    QIcon icon_;
    QRgb color_;
    bool gradient_ = false;
};

QFont trendFont() {
    return nelvoFont(10, 700);
}

// A pill sized to its own text. Measuring and painting both take the text from trendBadgeStyle, so
// the arrow in front of the label is counted in the width.
class TrendBadge final : public QWidget {
public:
    explicit TrendBadge(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setTrend(const MetricTrend& trend) {
        // An unset trend_ never counts as equal, so the first trend is stored even when it matches
        // a default MetricTrend.
        if (trend_ && trend == *trend_) {
            return;
        }
        trend_ = trend;
        // The text is painted rather than held by a label, so screen readers get it through the
        // accessible name.
        setAccessibleName(trendBadgeStyle(*trend_, NelvoTheme::current().tokens).text);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(trendFont());
        // Before the first trend this measures a default one, an arrow with an empty label; the
        // card keeps the badge hidden until a trend is set.
        const QString text =
            trendBadgeStyle(trend_.value_or(MetricTrend{}), NelvoTheme::current().tokens).text;
        // Leaves 6 pixels at each side of the text and 3 above and below: text 30 wide gives a
        // badge 42 wide.
        return QSize(qCeil(fm.horizontalAdvance(text) + 12), qCeil(fm.height() + 6));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TrendBadgeStyle style =
            trendBadgeStyle(trend_.value_or(MetricTrend{}), NelvoTheme::current().tokens);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(shape, toQColor(style.background));
        p.setFont(trendFont());
        p.setPen(toQColor(style.foreground));
        p.drawText(QRectF(rect()), Qt::AlignCenter, style.text);
    }

private:
    // None until the first trend is set.
    std::optional<MetricTrend> trend_;
};

// The line of recent values with a soft fill beneath it; no grid, axes or animation.
class MetricSparkline final : public QWidget {
public:
    explicit MetricSparkline(QWidget* parent) : QWidget(parent) {
        setFixedHeight(28);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setValues(std::vector<double> values, QRgb color) {
        // refresh() calls this for trend and variant changes too, so equal data returns before a
        // repaint is asked for.
        if (values == values_ && color == color_) {
            return;
        }
        values_ = std::move(values);
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        // The same test refresh() uses to show or hide this widget; it also keeps values that
        // cannot be drawn away from the geometry functions.
        if (!SparklineGeometry::shows(values_)) {
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const std::vector<QPointF> points = SparklineGeometry::points(values_, size());
        const QPainterPath line = SparklineGeometry::linePath(points);
        QLinearGradient fill(0, 0, 0, 1);
        // The gradient runs from 0 to 1 over the bounds of the filled path, so the fade starts at
        // the line's highest point, not at the widget's top edge.
        fill.setCoordinateMode(QGradient::ObjectBoundingMode);
        fill.setColorAt(0, toQColor(withOpacity(color_, 0.22)));
        fill.setColorAt(1, toQColor(withOpacity(color_, 0.0)));
        p.fillPath(SparklineGeometry::areaPath(line, points, height()), fill);
        p.setPen(QPen(toQColor(color_), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The line is an open path; with a brush set, drawPath would also fill the area between
        // its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    }

private:
    std::vector<double> values_;
    QRgb color_ = 0;
};

}  // namespace

TrendBadgeStyle trendBadgeStyle(const MetricTrend& trend, const NelvoThemeTokens& tokens) {
    if (trend.positive) {
        return {QStringLiteral("\u2191 ") + trend.label, nelvo_colors::kGreen, tokens.successSoft};
    }
    return {QStringLiteral("\u2193 ") + trend.label, nelvo_colors::kRed, tokens.dangerSoft};
}

QRgb sparklineColor(const std::optional<MetricTrend>& trend, QRgb iconColor) {
    if (!trend) {
        return iconColor;
    }
    return trend->positive ? nelvo_colors::kGreen : nelvo_colors::kRed;
}

MetricCard::MetricCard(const QString& label, const QString& value, const QIcon& icon, QRgb iconColor,
                       QWidget* parent)
    : QFrame(parent), icon_(icon), iconColor_(iconColor) {
    // Set before the card is first polished, so style sheet rules that match this property apply
    // without polishing it again.
    setProperty("nelvoRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    auto* badge = new IconBadge(icon, iconColor, this);
    iconBadge_ = badge;
    top->addWidget(badge, 0, Qt::AlignTop);
    top->addStretch(1);
    trendBadge_ = new TrendBadge(this);
    top->addWidget(trendBadge_, 0, Qt::AlignTop);
    column->addLayout(top);

    column->addSpacing(12);
    label_ = new ElidedLabel(label, NelvoTextStyle::bodyMedium, this);
    label_->setColorRole([] { return NelvoTheme::current().tokens.textSecondary; });
    column->addWidget(label_);
    column->addSpacing(2);
    value_ = new ElidedLabel(value, NelvoTextStyle::headlineSmall, this);
    // No size is given, so the style's own size stays and just the weight changes to 700.
    value_->setStyleOverride(std::nullopt, 700);
    value_->setColorRole([] { return NelvoTheme::current().tokens.textPrimary; });
    value_->setScaleDownToFit(true);
    column->addWidget(value_);
    caption_ = new ElidedLabel(QString(), NelvoTextStyle::bodySmall, this);
    column->addSpacing(2);
    column->addWidget(caption_);
    // The gap above the sparkline is a widget, not layout spacing, so that it can be hidden
    // together with the sparkline and leave no empty strip.
    sparklineGap_ = new QWidget(this);
    sparklineGap_->setFixedHeight(8);
    column->addWidget(sparklineGap_);
    sparkline_ = new MetricSparkline(this);
    column->addWidget(sparkline_);
    // Takes up spare height, so cards stretched to a common height keep their content at the top.
    column->addStretch(1);
    // Brings the parts in line with the initial state: no trend, no values and an empty caption,
    // so the trend badge and caption start hidden.
    refresh();
}

void MetricCard::setLabel(const QString& label) {
    label_->setText(label);
}

void MetricCard::setValue(const QString& value) {
    value_->setText(value);
}

void MetricCard::setCaption(const std::optional<QString>& caption) {
    caption_->setText(caption.value_or(QString()));
    caption_->setVisible(caption.has_value());
}

void MetricCard::setTrend(const std::optional<MetricTrend>& trend) {
    trend_ = trend;
    refresh();
}

void MetricCard::setSparkline(const std::vector<double>& values) {
    values_ = values;
    refresh();
}

void MetricCard::setVariant(MetricCardVariant variant) {
    variant_ = variant;
    refresh();
    // refresh() updates the child widgets, but the highlighted wash is painted by the card itself
    // and needs its own repaint.
    update();
}

// Safe to call repeatedly, but not before the constructor has created all the parts. The casts
// rely on each pointer holding the type made there; the members are plain QWidget pointers because
// those types are local to this file.
void MetricCard::refresh() {
    static_cast<IconBadge*>(iconBadge_)->setGradient(variant_ == MetricCardVariant::gradient);
    // Without a trend the badge keeps its last one and is just hidden; setting the same trend
    // again then only has to show it.
    if (trend_) {
        static_cast<TrendBadge*>(trendBadge_)->setTrend(*trend_);
    }
    trendBadge_->setVisible(trend_.has_value());
    const bool shows = SparklineGeometry::shows(values_);
    // The colour depends on the trend, so a trend change has to reach the sparkline even when its
    // values stay the same.
    static_cast<MetricSparkline*>(sparkline_)->setValues(values_, sparklineColor(trend_, iconColor_));
    sparkline_->setVisible(shows);
    sparklineGap_->setVisible(shows);
    if (caption_->text().isEmpty()) {
        caption_->hide();
    }
}

void MetricCard::paintEvent(QPaintEvent* event) {
    // The frame is drawn first and the wash goes over it. Child widgets paint after their parent,
    // so the badge and texts stay on top of both.
    QFrame::paintEvent(event);
    if (variant_ != MetricCardVariant::highlighted) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by 1 pixel so the wash leaves the outer edge of the frame uncovered.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    p.fillPath(shape, NelvoGradients::primaryWash(NelvoTheme::current().tokens.isDark));
}

}  // namespace nelvo
