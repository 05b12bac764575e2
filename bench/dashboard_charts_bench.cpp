// The dashboard's painted charts at their largest: a trend of 365 points and 50 branch rows.
// A frame must stay under 16 ms. The first case paints everything afresh; the second is a repaint
// as the window shows it; the third is the frame that follows a new snapshot in the window.
#include "core/format/format_context.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/widgets/dashboard_charts.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

std::vector<TrendPoint> yearOfDays() {
    std::vector<TrendPoint> points;
    for (int day = 0; day < 365; ++day) {
        points.push_back({"D" + std::to_string(day + 1), 1000.0 + (day * 7919 % 5000)});
    }
    return points;
}

std::vector<BranchPerformance> fiftyBranches() {
    std::vector<BranchPerformance> rows;
    for (int i = 0; i < 50; ++i) {
        rows.push_back({"branch-" + std::to_string(i), 5000.0 + i * 1234.5, 10 + i});
    }
    return rows;
}

void BM_DashboardChartsFrame(benchmark::State& state) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const FormatContext format;
    const TrendChartModel trend = TrendChartModel::of(yearOfDays(), format);
    std::map<std::string, std::string> names;
    for (int i = 0; i < 50; i += 2) {
        names["branch-" + std::to_string(i)] = "Branch number " + std::to_string(i);
    }
    const std::vector<BranchRowModel> branches =
        branchRowModels(fiftyBranches(), names, format,
                        [](qint64 count) { return QString::number(count) + QStringLiteral(" sales"); });
    QImage trendFrame(1100, 240, QImage::Format_ARGB32_Premultiplied);
    QImage branchFrame(1100, kBranchRowHeight * 50, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        trendFrame.fill(Qt::white);
        branchFrame.fill(Qt::white);
        {
            QPainter painter(&trendFrame);
            paintTrendChart(painter, trendFrame.rect(), trend, tokens);
        }
        {
            QPainter painter(&branchFrame);
            paintBranchRows(painter, branchFrame.rect(), branches, tokens, Qt::LeftToRight);
        }
        benchmark::DoNotOptimize(trendFrame.constBits());
        benchmark::DoNotOptimize(branchFrame.constBits());
    }
}
BENCHMARK(BM_DashboardChartsFrame)->Unit(benchmark::kMillisecond);

// A repaint of the two charts as a wide window shows them: the trend card whole and the branch
// card's first 660 pixels (the rest is below the window), through the widgets' own paint events.
void BM_DashboardChartsOnScreen(benchmark::State& state) {
    const FormatContext format;
    TrendBarsChart trend;
    trend.setModel(TrendChartModel::of(yearOfDays(), format));
    trend.resize(1100, 240);
    std::map<std::string, std::string> names;
    BranchPerformanceChart branches;
    branches.setRows(branchRowModels(fiftyBranches(), names, format, [](qint64 count) {
        return QString::number(count) + QStringLiteral(" sales");
    }));
    branches.resize(1100, kBranchRowHeight * 50);
    const QRegion branchesInView(QRect(0, 0, 1100, 660));
    QImage frame(1100, 240 + 660, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::white);
        trend.render(&frame, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
        branches.render(&frame, QPoint(0, 240), branchesInView, QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_DashboardChartsOnScreen)->Unit(benchmark::kMillisecond);

// The frame after a new snapshot, as a wide window shows it: the trend's bars drawn again into
// its kept image, and only the branch rows in view. The two snapshots alternate so that every
// frame is a first one; their texts are made before, once per snapshot, as the page does.
void BM_DashboardChartsAfterASnapshot(benchmark::State& state) {
    const FormatContext format;
    std::vector<TrendPoint> otherYear = yearOfDays();
    for (TrendPoint& point : otherYear) {
        point.value *= 1.5;
    }
    const TrendChartModel trendModels[2] = {TrendChartModel::of(yearOfDays(), format),
                                            TrendChartModel::of(otherYear, format)};
    const std::map<std::string, std::string> names;
    const auto salesText = [](qint64 count) { return QString::number(count) + QStringLiteral(" sales"); };
    std::vector<BranchPerformance> otherBranches = fiftyBranches();
    for (BranchPerformance& row : otherBranches) {
        row.salesTotal *= 1.5;
    }
    const std::vector<BranchRowModel> branchModels[2] = {
        branchRowModels(fiftyBranches(), names, format, salesText),
        branchRowModels(otherBranches, names, format, salesText)};
    TrendBarsChart trend;
    trend.resize(1100, 240);
    BranchPerformanceChart branches;
    branches.resize(1100, kBranchRowHeight * 50);
    const QRegion branchesInView(QRect(0, 0, 1100, 660));
    QImage frame(1100, 240 + 660, QImage::Format_ARGB32_Premultiplied);
    int snapshot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        trend.setModel(trendModels[snapshot]);
        branches.setRows(branchModels[snapshot]);
        snapshot = 1 - snapshot;
        frame.fill(Qt::white);
        state.ResumeTiming();
        trend.render(&frame, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
        branches.render(&frame, QPoint(0, 240), branchesInView, QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_DashboardChartsAfterASnapshot)->Unit(benchmark::kMillisecond);

// The texts of the trend are made once per snapshot, not per frame; this is that cost.
void BM_DashboardTrendModel(benchmark::State& state) {
    const FormatContext format;
    const std::vector<TrendPoint> points = yearOfDays();
    for (auto _ : state) {
        TrendChartModel model = TrendChartModel::of(points, format);
        benchmark::DoNotOptimize(model.bars.data());
    }
}
BENCHMARK(BM_DashboardTrendModel)->Unit(benchmark::kMillisecond);

}  // namespace
