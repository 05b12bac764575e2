/*
 * Splits a list of clickable debtor cards into a model, a delegate and a view that share one
 * geometry function. The owner fills the model with setContent, sets format and permission on the
 * delegate through cardDelegate(), and listens to the view's signals, which carry a row of the
 * model and not a customer.
 */
#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/debt_customer_list.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace nelvo {

// The debt page's cards: places in one shared list, in the chosen order.
class DebtCustomerListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setContent(std::shared_ptr<const DebtCustomerList> list, std::vector<std::uint32_t> positions);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const PosCustomer* customer(int row) const;
    bool overdue(int row) const;
    const std::shared_ptr<const DebtCustomerList>& list() const { return list_; }

private:
    std::shared_ptr<const DebtCustomerList> list_;
    // Indexes into `list_`, one per row; replaced together with it.
    std::vector<std::uint32_t> positions_;
};

// Where the parts of one card sit inside its row.
struct DebtCardGeometry {
    QRect card;
    QRect menuButton;
    // Null without permission to manage or without debt, and then it contains no point.
    QRect payButton;
    int tilesTop = 0;
    int utilTop = -1;
    int dueTop = -1;
};
DebtCardGeometry debtCardGeometry(const QRect& row, const PosCustomer& customer, bool mayManage,
                                  bool rightToLeft);

class DebtCustomerCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setFormat(FormatContext format) { format_ = std::move(format); }
    // Changes the cards' heights as well as their buttons, and triggers no layout by itself.
    void setMayManage(bool mayManage) { mayManage_ = mayManage; }
    bool mayManage() const { return mayManage_; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FormatContext format_;
    bool mayManage_ = false;
};

class DebtCustomerListView final : public QListView {
    Q_OBJECT
public:
    explicit DebtCustomerListView(QWidget* parent = nullptr);
    DebtCustomerCardDelegate* cardDelegate() const { return delegate_; }

signals:
    // `globalPosition` is the menu button's lower left corner in screen coordinates.
    void menuRequested(int row, const QPoint& globalPosition);
    void paymentRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Child of the view, which deletes it.
    DebtCustomerCardDelegate* delegate_;
};

}  // namespace nelvo
