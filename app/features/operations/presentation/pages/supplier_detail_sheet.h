#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_record.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace nelvo {

class NelvoButton;
class NelvoSheet;

// One supplier read-only: figures, contact and financial details, notes and its product links.
// It shows the record it was opened with and follows no later change.
class SupplierDetailSheet final : public QWidget {
    Q_OBJECT
public:
    SupplierDetailSheet(SupplierRecord supplier, bool canManage, FormatContext format,
                        QWidget* parent = nullptr);

    const SupplierRecord& supplier() const { return supplier_; }
    // Null for those who may not manage suppliers.
    NelvoButton* editButton() const { return edit_; }
    QSize sizeHint() const override;

signals:
    void editRequested();

private:
    SupplierRecord supplier_;
    FormatContext format_;
    NelvoButton* edit_ = nullptr;
    QWidget* body_ = nullptr;
};

// Opens the sheet over `context`'s window. Edit closes it and runs `onEdit`.
NelvoSheet* showSupplierDetailSheet(QWidget* context, const SupplierRecord& supplier, bool canManage,
                                    const FormatContext& format, std::function<void()> onEdit);

}  // namespace nelvo
