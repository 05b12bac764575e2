#pragma once

#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/transfer_forms.h"
#include "features/operations/presentation/components/operations_sheet.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class NelvoDropdown;
class OperationsProductPicker;
class ProductSearchIndex;
class TextController;

// A request to move one product from one branch of the store to another. Fields are checked only
// when Create is pressed; the repository sends it or keeps it as a draft of this device.
class TransferEditorSheet final : public OperationsSheet {
    Q_OBJECT
public:
    TransferEditorSheet(ProviderContainer* container, std::string storeId, std::vector<BranchOption> branches,
                        std::shared_ptr<const ProductSearchIndex> products, QWidget* parent = nullptr);

    NelvoDropdown* sourceChoice() const { return source_; }
    NelvoDropdown* destinationChoice() const { return destination_; }
    QLabel* sourceError() const { return sourceError_; }
    QLabel* destinationError() const { return destinationError_; }
    OperationsProductPicker* productPicker() const { return product_; }
    TextController* quantity() const { return quantity_; }
    FormattedNumberField* quantityField() const { return quantityField_; }
    QPlainTextEdit* notesField() const { return notes_; }
    NelvoButton* createButton() const { return create_; }
    const TransferEditorInput& input() const { return input_; }
    const QString& quantityErrorText() const { return quantityError_; }

    void chooseSource(const std::optional<std::string>& branchId);
    void chooseDestination(const std::optional<std::string>& branchId);
    // Shows every field's message; true when none has one.
    bool validate();
    QCoro::Task<void> save();

private:
    void readFields();

    ProviderContainer* container_;
    std::vector<BranchOption> branches_;
    TransferEditorInput input_;
    NelvoDropdown* source_ = nullptr;
    NelvoDropdown* destination_ = nullptr;
    QLabel* sourceError_ = nullptr;
    QLabel* destinationError_ = nullptr;
    OperationsProductPicker* product_ = nullptr;
    TextController* quantity_ = nullptr;
    FormattedNumberField* quantityField_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    NelvoButton* create_ = nullptr;
    QString quantityError_;
};

}  // namespace nelvo
