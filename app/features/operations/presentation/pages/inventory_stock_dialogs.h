#pragma once

#include "features/operations/domain/inventory_stock_edit_drafts.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class TextController;

// The frame both stock dialogs share: a title, the form or, while the save runs, the pending view
// in its place, and the Cancel and Save row. A save hands the draft to the submit handler and
// closes the dialog accepted once it succeeded; a failure brings the form back as typed with an
// error notification under the dialog's title. While pending, nothing closes it.
class InventoryEditDialog : public QDialog {
    Q_OBJECT
public:
    bool isPending() const { return pending_; }
    // Checks the fields and, when they pass, sends the draft.
    void save();
    void reject() override;

    NelvoButton* saveButton() const { return save_; }
    NelvoButton* cancelButton() const { return cancel_; }

protected:
    InventoryEditDialog(const QString& title, QWidget* parent);
    // Fills the form and the pending view; called once by the subclass's constructor.
    void build(QWidget* form, QWidget* pending);
    // The send of the typed values, or nothing when a field refuses its text (its message shown).
    virtual std::function<QCoro::Task<void>()> prepareSend() = 0;
    // A number field of the form: two decimals, no value below 0, not required.
    FormattedNumberField* addNumberField(QVBoxLayout* into, TextController* controller, const QString& label,
                                         const QString& objectName);

private:
    QCoro::Task<void> send(std::function<QCoro::Task<void>()> sending);
    void setPending(bool pending);

    QString title_;
    bool pending_ = false;
    QStackedWidget* stack_ = nullptr;
    QWidget* buttons_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* save_ = nullptr;
};

// The five reorder thresholds of one stock row.
class InventoryThresholdDialog final : public InventoryEditDialog {
    Q_OBJECT
public:
    using Submit = std::function<QCoro::Task<void>(InventoryThresholdDraft)>;
    InventoryThresholdDialog(InventoryStockRecord row, Submit submit, QWidget* parent = nullptr);
    TextController* controller(InventoryThresholdField field) const {
        return controllers_[std::size_t(field)];
    }
    FormattedNumberField* field(InventoryThresholdField field) const { return fields_[std::size_t(field)]; }

protected:
    std::function<QCoro::Task<void>()> prepareSend() override;

private:
    InventoryStockRecord row_;
    Submit submit_;
    std::array<TextController*, 5> controllers_{};
    std::array<FormattedNumberField*, 5> fields_{};
};

// The store-wide selling price and compare-at price of a product.
class InventoryPriceDialog final : public InventoryEditDialog {
    Q_OBJECT
public:
    using Submit = std::function<QCoro::Task<void>(InventoryPriceDraft)>;
    InventoryPriceDialog(PosProduct product, Submit submit, QWidget* parent = nullptr);
    TextController* priceController() const { return price_; }
    TextController* compareAtController() const { return compareAt_; }
    FormattedNumberField* priceField() const { return priceField_; }
    FormattedNumberField* compareAtField() const { return compareAtField_; }

protected:
    std::function<QCoro::Task<void>()> prepareSend() override;

private:
    PosProduct product_;
    Submit submit_;
    TextController* price_ = nullptr;
    TextController* compareAt_ = nullptr;
    FormattedNumberField* priceField_ = nullptr;
    FormattedNumberField* compareAtField_ = nullptr;
};

// Shows the dialog over what `context` lies in (its window, or the bottom sheet holding it) and
// waits until it closes: true when it saved.
QCoro::Task<bool> runInventoryEditDialog(QWidget* context, QPointer<InventoryEditDialog> dialog);

}  // namespace nelvo
