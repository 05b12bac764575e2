#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace nelvo {

// What one card of an operations list shows. A card is painted, not built of widgets, so a list
// of any length costs only the rows on screen.
struct OperationsCard {
    QString title;
    QStringList lines;  // under the title, one per row
    QString trailing;   // bold, at the end edge
    QString pillText;   // beside the title when set
    QColor pillColor;
    QString actionText;  // a button under the lines when set
    bool actionBusy = false;
    bool deletable = false;  // a delete button at the end edge
    bool chevron = true;
};

// The cards of a list, made when a row is painted: the source gives the count and each card.
class OperationsCardModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using CardSource = std::function<OperationsCard(int row)>;
    explicit OperationsCardModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setSource(int count, CardSource source);
    // The rows' texts changed but not their number (a busy flag, a language).
    void refreshCards();
    OperationsCard card(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int count_ = 0;
    CardSource source_;
};

// Where the parts of a card sit inside its row.
struct OperationsCardGeometry {
    QRect card;
    QRect action;  // empty without an action
    QRect remove;  // empty when not deletable
};
OperationsCardGeometry operationsCardGeometry(const OperationsCard& card, const QRect& row, bool rightToLeft);
int operationsCardHeight(const OperationsCard& card);

class OperationsCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A list of operations cards: a press on a card, its action or its delete button is reported
// with the row.
class OperationsCardList final : public QListView {
    Q_OBJECT
public:
    explicit OperationsCardList(QWidget* parent = nullptr);
    OperationsCardModel* cards() const { return model_; }

    // What a press at `point` (viewport coordinates) reaches.
    enum class Part { none, card, action, remove };
    Part partAt(const QPoint& point, int* row = nullptr) const;
    // Presses the part of a row as a click there does.
    void press(int row, Part part);

signals:
    void cardActivated(int row);
    void actionPressed(int row);
    void deletePressed(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OperationsCardModel* model_;
};

}  // namespace nelvo
