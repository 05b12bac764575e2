/*
 * Declares the conversation list as a Qt model, delegate and view: the model makes a
 * MarketplaceThreadRow for a row number, the delegate paints it, and the view holds both and
 * reports clicks.
 */
#pragma once

#include "features/marketplace/presentation/pages/marketplace_trade_cards.h"

#include "features/marketplace/presentation/pages/marketplace_list_kit.h"

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace nelvo {

QString marketplaceDescribeThread(const MarketplaceThreadRow& row);

class MarketplaceThreadModel final : public MarketplaceRowModel<MarketplaceThreadRow> {
public:
    using RowSource = Source;
    explicit MarketplaceThreadModel(QObject* parent = nullptr)
        : MarketplaceRowModel(marketplaceDescribeThread, parent) {}
    // Returned by value, so a row being painted does not depend on the source staying in place.
    MarketplaceThreadRow thread(int row) const { return rowAt(row); }
};

class MarketplaceThreadDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A scrolling list of conversations; a press on a row reports it.
class MarketplaceThreadList final : public QListView {
    Q_OBJECT
public:
    explicit MarketplaceThreadList(QWidget* parent = nullptr);
    MarketplaceThreadModel* threads() const { return model_; }
    // The source is kept and called later, when rows are painted, so it must own or outlive the
    // data it reads.
    void setThreads(int count, MarketplaceThreadModel::RowSource source);

signals:
    void threadActivated(int row);

private:
    MarketplaceThreadModel* model_;
};

}  // namespace nelvo
