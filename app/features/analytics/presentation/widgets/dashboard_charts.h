#pragma once

#include "core/format/format_context.h"
#include "design_system/theme/nelvo_theme_tokens.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/presentation/dashboard_layout_rules.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QPainter;

namespace nelvo {

// What the trend chart draws, with its texts made once when the data changes, not on every paint.
struct TrendChartModel {
    std::vector<TrendBar> bars;
    std::vector<QString> values;  // compact, for the bars that carry one
    std::vector<QString> labels;
    static TrendChartModel of(const std::vector<TrendPoint>& points, const FormatContext& format);
};

// Equal bars aligned at the bottom, no axes: values above the first, last and tall bars, the point
// labels under each bar where a label fits, the last bar in the strong brand gradient.
void paintTrendChart(QPainter& painter, const QRect& area, const TrendChartModel& model,
                     const NelvoThemeTokens& tokens);

class TrendBarsChart final : public QWidget {
    Q_OBJECT

public:
    explicit TrendBarsChart(QWidget* parent = nullptr);
    void setModel(TrendChartModel model);
    const TrendChartModel& model() const { return model_; }
    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TrendChartModel model_;
    // A year of bars is painted once per model, size and look; a repaint (a scroll, an expose)
    // only copies it.
    QImage painted_;
    bool paintedStale_ = true;
};

// One branch row: name, sales as money, "N sales" pill, and a bar against the best branch.
struct BranchRowModel {
    QString name;
    QString money;
    QString sales;
    double fill = 0.02;
};
std::vector<BranchRowModel> branchRowModels(const std::vector<BranchPerformance>& rows,
                                            const std::map<std::string, std::string>& names,
                                            const FormatContext& format,
                                            const std::function<QString(qint64)>& salesText);

inline constexpr int kBranchRowHeight = 54;
// Paints the rows of `area` that meet `exposed` (all of them when `exposed` is empty).
void paintBranchRows(QPainter& painter, const QRect& area, const std::vector<BranchRowModel>& rows,
                     const NelvoThemeTokens& tokens, Qt::LayoutDirection direction,
                     const QRect& exposed = {});

class BranchPerformanceChart final : public QWidget {
    Q_OBJECT

public:
    explicit BranchPerformanceChart(QWidget* parent = nullptr);
    void setRows(std::vector<BranchRowModel> rows);
    const std::vector<BranchRowModel>& rows() const { return rows_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<BranchRowModel> rows_;
};

}  // namespace nelvo
