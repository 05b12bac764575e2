#pragma once

#include "features/marketplace/presentation/pages/marketplace_list_kit.h"

#include <QColor>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace nelvo {

// What one listing or request tile shows.
struct MarketplaceTile {
    QString title;
    QString status;                     // the badge's text
    std::optional<QColor> statusColor;  // none: the theme's brand colour
    QString line;                       // product, quantity and place
    QStringList chips;
    std::optional<QString> price;  // bold, under the chips; listings only
};

QString marketplaceDescribeTile(const MarketplaceTile& tile);

// The tiles of a list, made when a row is painted, so a list of any length costs only the rows on
// screen.
class MarketplaceTileModel final : public MarketplaceRowModel<MarketplaceTile> {
public:
    using TileSource = Source;
    explicit MarketplaceTileModel(QObject* parent = nullptr)
        : MarketplaceRowModel(marketplaceDescribeTile, parent) {}
    MarketplaceTile tile(int row) const { return rowAt(row); }
};

// Every tile of a list has one height (with or without a price), so the view never measures rows
// it does not show.
int marketplaceTileHeight(bool withPrice);

class MarketplaceTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    MarketplaceTileDelegate(bool withPrice, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), withPrice_(withPrice) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool withPrice_;
};

// A scrolling list of tiles; a click on a tile reports its row. A compact list (the home rails)
// is as tall as its tiles and does not scroll.
class MarketplaceTileList final : public QListView {
    Q_OBJECT
public:
    MarketplaceTileList(bool withPrice, bool compact, QWidget* parent = nullptr);
    MarketplaceTileModel* tiles() const { return model_; }
    void setTiles(int count, MarketplaceTileModel::TileSource source);

signals:
    void tileActivated(int row);

private:
    MarketplaceTileModel* model_;
    bool withPrice_;
    bool compact_;
};

}  // namespace nelvo
