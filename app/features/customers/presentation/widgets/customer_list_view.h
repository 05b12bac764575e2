#pragma once

#include "core/format/format_context.h"
#include "design_system/display/uniform_row_list_view.h"
#include "features/customers/domain/customer_page_index.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace nelvo {

// The height of one customer's card.
inline constexpr int kCustomerCardHeight = 96;

// The customers page's rows: places in one shared index, nothing decoded or copied per row.
class CustomerListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setContent(std::shared_ptr<const CustomerPageIndex> index, std::vector<std::uint32_t> positions);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const CustomerDirectoryEntry* entry(int row) const;
    const CustomerPageExtra* extra(int row) const;

private:
    std::shared_ptr<const CustomerPageIndex> index_;
    std::vector<std::uint32_t> positions_;
};

// One card per customer: initial, name, code and phone, balance chips (the debt and limit ones
// only when wide) and a forward chevron.
class CustomerCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setFormat(FormatContext format) { format_ = std::move(format); }
    void setWide(bool wide) { wide_ = wide; }
    bool wide() const { return wide_; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FormatContext format_;
    bool wide_ = true;
};

// The rows share one height, so a search's new list of 50,000 customers is placed by arithmetic and
// not laid out row by row.
class CustomerListView final : public UniformRowListView {
    Q_OBJECT
public:
    explicit CustomerListView(QWidget* parent = nullptr);
    CustomerCardDelegate* cardDelegate() const { return delegate_; }

signals:
    void customerActivated(int row);

private:
    CustomerCardDelegate* delegate_;
};

}  // namespace nelvo
