#pragma once

#include "features/marketplace/presentation/pages/marketplace_trade_cards.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace nelvo {

// The conversations of a list, made when a row is painted.
class MarketplaceThreadModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using RowSource = std::function<MarketplaceThreadRow(int row)>;
    explicit MarketplaceThreadModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setSource(int count, RowSource source);
    MarketplaceThreadRow thread(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int count_ = 0;
    RowSource source_;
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
    void setThreads(int count, MarketplaceThreadModel::RowSource source);

signals:
    void threadActivated(int row);

private:
    MarketplaceThreadModel* model_;
};

}  // namespace nelvo
