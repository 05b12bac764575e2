#pragma once

#include "core/format/format_context.h"
#include "core/json/json.h"
#include "core/state/async_value.h"
#include "design_system/display/uniform_row_list_view.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/domain/reorder_suggestion_record.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;

// The stock status pill: its text and colour. The four statuses are compared exactly; any other
// shows with its underscores as blanks in the theme's primary colour.
struct InventoryStatusBadge {
    QString label;
    QColor color;
};
InventoryStatusBadge inventoryStatusBadge(const AppLocalizations& texts, const std::string& status);

// Drops a reference to a table on a pool thread: when it is the last, the rows are freed there,
// which for 200,000 rows takes longer than a frame.
void releaseOffUiThread(std::shared_ptr<const InventoryStockTable> table);

// The display groups of one stock tab over a shared table: one row per group, painted by
// InventoryStockRowDelegate, so 100,000 rows cost a vector of groups and no widgets.
class InventoryStockListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // `groups` were picked from `table`.
    void setContent(std::shared_ptr<const InventoryStockTable> table, InventoryGroupList groups);
    void setContent(std::shared_ptr<const InventoryStockTable> table,
                    std::vector<InventoryStockGroup> groups) {
        setContent(std::move(table), InventoryGroupList(std::move(groups)));
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const InventoryStockGroup& group(int row) const { return groups_.at(*table_, std::size_t(row)); }
    // Built on demand from the table's shared rows: only painted rows and an opened row ask.
    InventoryStockRecord representative(int row) const { return table_->record(group(row).representative); }

signals:
    // The content was replaced by as many rows: each keeps its place and height, only what it
    // shows changed. A list view lays out every row again on a ranged dataChanged, 100,000 of
    // them, so the views repaint on this instead.
    void rowsRepainted();

private:
    std::shared_ptr<const InventoryStockTable> table_;
    InventoryGroupList groups_;
};

class InventoryReorderListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setSuggestions(std::vector<ReorderSuggestionRecord> suggestions);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const ReorderSuggestionRecord& suggestion(int row) const { return suggestions_[std::size_t(row)]; }

private:
    std::vector<ReorderSuggestionRecord> suggestions_;
};

// What one stock row shows, worked out from its group; the delegate paints it.
struct InventoryStockRowTexts {
    QString title;
    InventoryStatusBadge badge;
    QStringList chips;
    QStringList tileLabels;
    QStringList tileValues;
};
InventoryStockRowTexts inventoryStockRowTexts(const AppLocalizations& texts, const FormatContext& format,
                                              const InventoryStockRecord& representative,
                                              const InventoryStockGroup& group);
// The reorder line under the product name: the branch, then " • " and the supplier when named.
QString inventoryReorderSubtitle(const ReorderSuggestionRecord& suggestion);

// A list of pane rows: one continuous card whose first row has the top corners rounded and the
// last the bottom ones, 12 of space after it. A keystroke that narrows 100,000 rows, or widens
// them again, costs the view nothing per row.
class InventoryPaneListView final : public UniformRowListView {
    Q_OBJECT
public:
    enum class Kind { stock, reorder };
    InventoryPaneListView(Kind kind, QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    void setFormat(FormatContext format);
    const FormatContext& format() const { return format_; }
    Kind kind() const { return kind_; }

signals:
    void rowActivated(int row);

private:
    Kind kind_;
    FormatContext format_;
};

// The analytics answer: at most 12 numeric summary cards and three sections of at most 10 lines.
struct InventoryAnalyticsLine {
    QString title;
    QString subtitle;
};
struct InventoryAnalyticsSection {
    QString title;
    std::vector<InventoryAnalyticsLine> lines;
};
struct InventoryAnalyticsContent {
    std::vector<std::pair<QString, QString>> summary;
    std::vector<InventoryAnalyticsSection> sections;
};
InventoryAnalyticsContent inventoryAnalyticsContent(const AppLocalizations& texts, const Json& analytics);

class InventoryAnalyticsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit InventoryAnalyticsPanel(QWidget* parent = nullptr);
    void setValue(const AsyncValue<Json>& value);

private:
    QVBoxLayout* column_;
};

// A band of light that sweeps from left to right every 1.2 s over the placeholder blocks it
// paints; the animation runs only while it is shown.
class InventoryShimmer : public QWidget {
    Q_OBJECT
public:
    explicit InventoryShimmer(QWidget* parent = nullptr);
    double phase() const { return phase_; }
    bool isAnimating() const { return sweep_.state() == QAbstractAnimation::Running; }

protected:
    // The placeholder blocks, in widget coordinates.
    virtual std::vector<QRectF> blocks() const = 0;
    virtual std::vector<QRectF> cards() const { return {}; }
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation sweep_;
    double phase_ = 0;
};

// Seven placeholder stock rows.
class InventoryLoadingSkeleton final : public InventoryShimmer {
    Q_OBJECT
public:
    using InventoryShimmer::InventoryShimmer;
    QSize sizeHint() const override { return {600, 7 * 180 + 16}; }

protected:
    std::vector<QRectF> blocks() const override;
    std::vector<QRectF> cards() const override;
};

// Four placeholder metric cards.
class InventoryMetricsLoadingRow final : public InventoryShimmer {
    Q_OBJECT
public:
    using InventoryShimmer::InventoryShimmer;
    QSize sizeHint() const override { return {600, 72}; }

protected:
    std::vector<QRectF> blocks() const override;
    std::vector<QRectF> cards() const override;
};

}  // namespace nelvo
