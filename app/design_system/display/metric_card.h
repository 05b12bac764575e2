#pragma once

#include "design_system/theme/nelvo_theme_tokens.h"

#include <QFrame>
#include <QIcon>
#include <QRgb>

#include <optional>
#include <vector>

class QHBoxLayout;

namespace nelvo {

class ElidedLabel;

// A change of a metric: its text (for example "12%") and whether it is good news.
struct MetricTrend {
    QString label;
    bool positive = true;
    bool operator==(const MetricTrend&) const = default;
};

enum class MetricCardVariant { standard, highlighted, gradient };

// The trend badge: "↑ 12%" in green on the soft success colour, or "↓ 12%" in red on the soft
// danger colour.
struct TrendBadgeStyle {
    QString text;
    QRgb foreground = 0;
    QRgb background = 0;
    bool operator==(const TrendBadgeStyle&) const = default;
};
TrendBadgeStyle trendBadgeStyle(const MetricTrend& trend, const NelvoThemeTokens& tokens);

// The sparkline's colour: green or red by the trend, the icon colour without one.
QRgb sparklineColor(const std::optional<MetricTrend>& trend, QRgb iconColor);

// A card showing one metric: an icon badge, an optional trend badge, the label, the value (shrunk
// to fit), an optional caption and an optional sparkline of recent values.
class MetricCard final : public QFrame {
    Q_OBJECT

public:
    MetricCard(const QString& label, const QString& value, const QIcon& icon, QRgb iconColor,
               QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    void setCaption(const std::optional<QString>& caption);
    void setTrend(const std::optional<MetricTrend>& trend);
    void setSparkline(const std::vector<double>& values);
    void setVariant(MetricCardVariant variant);

    const std::optional<MetricTrend>& trend() const { return trend_; }
    // The parts, for screens that lay cards out and for tests; hidden when not shown.
    QWidget* trendBadge() const { return trendBadge_; }
    QWidget* sparkline() const { return sparkline_; }
    ElidedLabel* valueLabel() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QIcon icon_;
    QRgb iconColor_;
    MetricCardVariant variant_ = MetricCardVariant::standard;
    std::optional<MetricTrend> trend_;
    std::vector<double> values_;
    QWidget* iconBadge_;
    QWidget* trendBadge_;
    ElidedLabel* label_;
    ElidedLabel* value_;
    ElidedLabel* caption_;
    QWidget* sparklineGap_;
    QWidget* sparkline_;
};

}  // namespace nelvo
