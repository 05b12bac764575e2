#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_assignment_catalog.h"
#include "features/operations/domain/supplier_product_link_draft.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;

namespace nelvo {

class FormattedNumberField;
class NelvoInputFrame;
class SelectAllFocusNode;
class TextController;

// The number fields of one link with their focus behaviour: made when the link's card is first
// shown and kept until the link goes, so typed text survives the cards being laid out again.
class SupplierLinkControllers final : public QObject {
    Q_OBJECT
public:
    SupplierLinkControllers(const SupplierProductLinkDraft& link, QObject* parent = nullptr);

    TextController* leadTime() const { return leadTime_; }
    TextController* minOrder() const { return minOrder_; }
    TextController* lastCost() const { return lastCost_; }

private:
    TextController* leadTime_;
    TextController* minOrder_;
    TextController* lastCost_;
};

// The terms of one linked product: the supplier's SKU, lead time, minimum order, last cost and
// the preferred switch. Each change goes to `onChange` with the link's key at once.
class SupplierLinkEditorCard final : public QFrame {
    Q_OBJECT
public:
    using Change = std::function<void(const SupplierLinkKey& key,
                                      const SupplierProductLinkDraft::Changes& changes, bool relayout)>;

    SupplierLinkEditorCard(const SupplierProductLinkDraft& link, SupplierLinkControllers* controllers,
                           const SupplierAssignmentCatalog* catalog, FormatContext format,
                           std::string currency, Change onChange,
                           std::function<void(const SupplierLinkKey&)> onRemove, QWidget* parent = nullptr);

    const SupplierLinkKey& key() const { return key_; }
    NelvoInputFrame* skuField() const { return sku_; }
    NelvoInputFrame* leadTimeField() const { return leadTime_; }
    FormattedNumberField* minOrderField() const { return minOrder_; }
    FormattedNumberField* lastCostField() const { return lastCost_; }
    QCheckBox* preferredSwitch() const { return preferred_; }
    void setPreferred(bool preferred);

private:
    SupplierLinkKey key_;
    NelvoInputFrame* sku_ = nullptr;
    NelvoInputFrame* leadTime_ = nullptr;
    FormattedNumberField* minOrder_ = nullptr;
    FormattedNumberField* lastCost_ = nullptr;
    QCheckBox* preferred_ = nullptr;
};

}  // namespace nelvo
