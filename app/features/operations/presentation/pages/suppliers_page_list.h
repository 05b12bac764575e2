#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_record.h"

#include <QAbstractListModel>
#include <QListView>

#include <vector>

namespace nelvo {

// The listed suppliers, one painted card per row, so a long list costs no widgets.
class SupplierListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setSuppliers(std::vector<SupplierRecord> suppliers);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const SupplierRecord& supplier(int row) const { return suppliers_[std::size_t(row)]; }
    const std::vector<SupplierRecord>& suppliers() const { return suppliers_; }

private:
    std::vector<SupplierRecord> suppliers_;
};

// The list of supplier cards: a press on a card opens it, a press on its edit button (shown only
// to those who may manage suppliers) edits it.
class SupplierListView final : public QListView {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 164;
    static constexpr int kGap = 12;

    explicit SupplierListView(QWidget* parent = nullptr);

    void setFormat(const FormatContext& format);
    const FormatContext& format() const { return format_; }
    void setCanManage(bool canManage);
    bool canManage() const { return canManage_; }
    // Where a row's edit button is drawn, in viewport coordinates.
    QRect editButtonRect(int row) const;

signals:
    void supplierActivated(int row);
    void editRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FormatContext format_;
    bool canManage_ = false;
};

}  // namespace nelvo
