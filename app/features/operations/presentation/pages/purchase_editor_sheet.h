#pragma once

#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/purchase_editor_form.h"
#include "features/operations/domain/supplier_record.h"
#include "features/operations/presentation/components/operations_sheet.h"
#include "features/operations/presentation/pages/purchase_editor_controller.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;
class OperationsProductPicker;
class ProductSearchIndex;
class TextController;

// A new purchase order or purchase entry: supplier, branch, lines and notes, for an entry also the
// supplier's invoice number and the currency with its rate. The repository sends it or keeps it
// as a draft of this device; either way the sheet closes and says which happened.
class PurchaseEditorSheet final : public OperationsSheet {
    Q_OBJECT
public:
    struct LineWidgets {
        QWidget* card = nullptr;
        OperationsProductPicker* product = nullptr;
        TextController* quantity = nullptr;
        TextController* unitCost = nullptr;
        FormattedNumberField* quantityField = nullptr;
        FormattedNumberField* unitCostField = nullptr;
        QToolButton* remove = nullptr;
    };

    PurchaseEditorSheet(ProviderContainer* container, PurchaseEditorSetup setup, QWidget* parent = nullptr);
    ~PurchaseEditorSheet() override;

    PurchaseMode mode() const { return setup_.mode; }
    NelvoDropdown* supplierChoice() const { return supplier_; }
    NelvoDropdown* branchChoice() const { return branch_; }
    NelvoInputFrame* invoiceField() const { return invoice_; }
    NelvoInputFrame* currencyField() const { return currency_; }
    NelvoInputFrame* rateField() const { return rate_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QLabel* linesError() const { return linesError_; }
    const std::vector<LineWidgets>& lines() const { return lines_; }
    QPushButton* addLineButton() const { return addLine_; }
    NelvoButton* saveButton() const { return save_; }
    std::optional<std::string> knownStoreCurrency() const;
    std::string storeCurrency() const;
    bool rateShown() const;
    // The exchange rate as typed, in the plain form (the language's marks read as the fields read
    // them).
    std::string typedRate() const;

    void addLine();
    void removeLine(std::size_t index);
    // Validates and sends; ends when the request has.
    QCoro::Task<void> submit();

private:
    void onCurrencyChanged();
    bool validate();
    PurchaseEditorInput input() const;

    ProviderContainer* container_;
    PurchaseEditorSetup setup_;
    std::optional<std::string> supplierId_;
    std::optional<std::string> branchId_;
    bool rateEdited_ = false;
    NelvoDropdown* supplier_ = nullptr;
    NelvoDropdown* branch_ = nullptr;
    NelvoInputFrame* invoice_ = nullptr;
    NelvoInputFrame* currency_ = nullptr;
    NelvoInputFrame* rate_ = nullptr;
    QWidget* linesBox_ = nullptr;
    QLabel* linesError_ = nullptr;
    std::vector<LineWidgets> lines_;
    QPushButton* addLine_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    NelvoButton* save_ = nullptr;
};

// The notice of a create the service could not take: kept on this device, not sent.
QString purchasingKeptAsDraftNotice(const QWidget* context);

}  // namespace nelvo
