#pragma once

#include "features/marketplace/presentation/pages/marketplace_trade_cards.h"

#include "features/marketplace/presentation/pages/marketplace_list_kit.h"

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace nelvo {

// The parts every card of one list has, so all of its rows share one height and the view never
// measures rows it does not show.
struct MarketplaceCardShape {
    int lines = 1;
    bool chips = false;
    bool statusBelow = false;
    bool buttons = false;
};

int marketplaceCardHeight(const MarketplaceCardShape& shape);

QString marketplaceDescribeCard(const MarketplaceCard& card);

class MarketplaceCardModel final : public MarketplaceRowModel<MarketplaceCard> {
public:
    using CardSource = Source;
    explicit MarketplaceCardModel(QObject* parent = nullptr)
        : MarketplaceRowModel(marketplaceDescribeCard, parent) {}
    MarketplaceCard card(int row) const { return rowAt(row); }
};

class MarketplaceCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    MarketplaceCardDelegate(MarketplaceCardShape shape, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), shape_(shape) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    MarketplaceCardShape shape_;
};

// Where a card's buttons are drawn inside its row, from the start edge.
QList<QRect> marketplaceCardButtonRects(const MarketplaceCard& card, const MarketplaceCardShape& shape,
                                        const QRect& row, const QFont& font, bool rightToLeft);

// A scrolling list of cards. A press on one of a card's buttons reports that button; a press
// anywhere else on the card reports the card.
class MarketplaceCardList final : public QListView {
    Q_OBJECT
public:
    explicit MarketplaceCardList(MarketplaceCardShape shape, QWidget* parent = nullptr);
    MarketplaceCardModel* cards() const { return model_; }
    void setCards(int count, MarketplaceCardModel::CardSource source);

    // The id of the button under `point` (empty for none) and the row it lies in.
    QString buttonAt(const QPoint& point, int* row = nullptr) const;
    // What a press on a card (an empty `button`) or on one of its buttons does.
    void press(int row, const QString& button = {});

signals:
    void cardActivated(int row);
    void buttonPressed(int row, const QString& button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MarketplaceCardModel* model_;
    MarketplaceCardShape shape_;
};

}  // namespace nelvo
