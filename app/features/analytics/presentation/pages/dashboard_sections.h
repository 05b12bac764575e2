/*
 * Declares the builders for the dashboard's cards and the input they share; each returns a new
 * widget that belongs to the parent passed in.
 */
#pragma once

#include "core/format/format_context.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/domain/product_analytics.h"

#include <QString>

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace nelvo {

class TrendBarsChart;
class BranchPerformanceChart;

struct DashboardSectionsInput {
    // A reference, not a copy: the snapshot must outlive this struct, so do not bind it to a
    // temporary.
    const AnalyticsSnapshot& snapshot;
    AnalyticsPeriod period;
    // Empty when no branch is to be named; the hero and trend cards then leave its label out.
    QString branchName;
    FormatContext format;
    std::map<std::string, std::string> branchNames;
};

// The dashboard's cards, each drawn from the snapshot alone.
QWidget* dashboardBranchBadge(const QString& branch, QWidget* parent);
QWidget* dashboardSkeleton(QWidget* parent);
QWidget* dashboardErrorCard(QWidget* parent, std::function<void()> retry);
QWidget* dashboardHeroCard(const DashboardSectionsInput& input, QWidget* parent);
QWidget* dashboardPeriodRow(const DashboardSectionsInput& input, QWidget* parent);
QWidget* dashboardPulseCard(const DashboardSectionsInput& input, QWidget* parent);
// Sets the chart to null when the trend has no points, so check it before use.
QWidget* dashboardTrendCard(const DashboardSectionsInput& input, QWidget* parent, TrendBarsChart** chart);
QWidget* dashboardTopProductsCard(const DashboardSectionsInput& input, QWidget* parent);
QWidget* dashboardBranchCard(const DashboardSectionsInput& input, QWidget* parent,
                             BranchPerformanceChart** chart);
QWidget* dashboardCustomersRow(const DashboardSectionsInput& input, QWidget* parent);

}  // namespace nelvo
