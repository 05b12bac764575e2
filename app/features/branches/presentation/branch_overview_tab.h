#pragma once

#include "core/state/async_value.h"
#include "features/branches/domain/branch_stat.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QFrame;
class QLayout;
class QVBoxLayout;

namespace nelvo {

struct BranchOverviewView;
struct BranchSummaryRowView;

// A bar chart of the branches: one bar per branch (inventory value) or a healthy and a low/out
// bar per branch (stock status). The group under the pointer is drawn at full strength, the
// others at 82 %.
class BranchBarChart final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { inventoryValue, stockStatus };
    BranchBarChart(Kind kind, std::vector<BranchStat> stats, QWidget* parent);

    Kind kind() const { return kind_; }
    // The top of the vertical range.
    double rangeTop() const;
    // The bars of a group, bottom to top values ({value} or {healthy, low}).
    std::vector<double> groupValues(std::size_t group) const;
    std::optional<std::size_t> hoveredGroup() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF plotRect() const;
    std::optional<std::size_t> groupAt(const QPointF& point) const;

    Kind kind_;
    std::vector<BranchStat> stats_;
    std::optional<std::size_t> hovered_;
};

// The healthy bar of a branch: its products less its low rows, within 0 and its products.
double branchHealthyCount(const BranchStat& stat);

// The first tab of the branches page: four key figures, the two charts and the summary table in
// which a row switches the working branch.
class BranchOverviewTab final : public QWidget {
    Q_OBJECT
public:
    explicit BranchOverviewTab(QWidget* parent = nullptr);

    void setInputs(std::vector<BranchOption> branches, AsyncValue<std::vector<BranchStat>> stats,
                   std::optional<std::string> selectedId);
    // The four key figures as shown.
    std::vector<QString> kpiTexts() const;
    bool showsSkeleton() const;
    std::vector<BranchBarChart*> charts() const;
    // The summary rows, each with its "branchId" property.
    std::vector<QWidget*> summaryRows() const;

signals:
    void rowTapped(const QString& branchId, const QString& name);

private:
    void rebuild();
    QLayout* kpiRow(const BranchOverviewView& view);
    void addCharts(QVBoxLayout* column, const BranchOverviewView& view);
    QFrame* summaryTable(const std::vector<BranchSummaryRowView>& views);
    QWidget* summaryRow(const BranchSummaryRowView& view, QWidget* table);

    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    std::vector<BranchOption> branches_;
    AsyncValue<std::vector<BranchStat>> stats_ = AsyncValue<std::vector<BranchStat>>::loading();
    std::optional<std::string> selectedId_;
};

}  // namespace nelvo
