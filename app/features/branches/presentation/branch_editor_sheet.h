#pragma once

#include "core/json/json.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/branches/presentation/controllers/branch_controllers.h"
#include "features/operations/operations.h"

#include <QCoroTask>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace nelvo {

class NelvoButton;

class ProviderContainer;

// The sheet that creates a branch of the store or renames and recodes one. It sends the change
// straight to the service and closes accepted after a save; any other close has no result.
class BranchEditorSheet final : public NelvoSheet {
    Q_OBJECT
public:
    BranchEditorSheet(ProviderContainer* container, std::optional<BranchOption> branch, std::string storeId,
                      QWidget* parent = nullptr);

    QCoro::Task<void> save();
    QLineEdit* nameField() const { return name_; }
    QLineEdit* codeField() const { return code_; }
    NelvoButton* saveButton() const { return save_; }
    QString nameError() const;
    bool isSaving() const;

private:
    void codeEdited(const QString& text);

    std::optional<BranchOption> branch_;
    BranchEditorController* controller_;
    QLineEdit* name_;
    QLineEdit* code_;
    QLabel* nameError_;
    NelvoButton* save_;
};

// Shows the sheet over the page's window; true after a successful save.
QCoro::Task<bool> runBranchEditor(QWidget* page, ProviderContainer* container, std::string storeId,
                                  std::optional<BranchOption> branch);

}  // namespace nelvo
