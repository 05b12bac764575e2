#pragma once

#include "core/state/state.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/services/document_editor_payload.h"

#include <QCoroTask>
#include <QDialog>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;
class ShortcutScope;

// Creates a document or edits one: type, branch, customer, reference, title, the type's own
// fields, both parties, the lines, notes and terms, saved through the documents actions (staged
// locally, queued and pushed when online). The customers, products and branches are the local
// lists, refreshed once when the sheet opens; the products are the store's whole catalogue.
class DocumentEditorSheet final : public QDialog {
    Q_OBJECT
public:
    DocumentEditorSheet(ProviderContainer& container, std::optional<CommercialDocumentRecord> document,
                        QWidget* parent = nullptr);
    ~DocumentEditorSheet() override;

    // The form as the fields hold it now.
    DocumentEditorForm form() const;
    bool isReady() const;
    bool isBusy() const { return busy_; }
    bool canSave() const { return isReady() && !busy_; }
    QComboBox* typePicker() const { return type_; }
    QLineEdit* dueDateField() const { return dueDate_; }
    QLineEdit* validityDateField() const { return validityDate_; }
    QLineEdit* driverField() const { return driver_; }
    int lineCount() const { return int(lines_.size()); }
    void addLine();
    void setLineTexts(int line, const QString& description, const QString& quantity,
                      const QString& unitPrice);

    QCoro::Task<void> primeReferenceData();
    QCoro::Task<void> submit();
    void cancel();

private:
    struct LineWidgets;
    void buildForm();
    QWidget* addLineCard(const DocumentEditorLine& line);
    void removeLine(QWidget* card);
    void renderState();
    void renderTypeFields();
    void fillPickers();
    void chooseCustomer(int index);
    std::vector<DocumentEditorProduct> productList() const;

    ProviderContainer& container_;
    std::optional<CommercialDocumentRecord> document_;
    DocumentEditorForm initial_;
    ShortcutScope* scope_ = nullptr;
    bool busy_ = false;
    bool requested_ = false;
    bool loading_ = false;
    std::exception_ptr refreshError_{};
    std::vector<DocumentEditorProduct> products_;
    std::vector<DocumentEditorCustomer> customers_;
    std::vector<std::pair<std::string, std::string>> branches_;
    bool productsLoaded_ = false;
    bool customersLoaded_ = false;
    bool branchesLoaded_ = false;
    std::exception_ptr listError_{};

    QStackedWidget* stack_ = nullptr;
    QLabel* stateText_ = nullptr;
    NelvoButton* retry_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* customer_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* dueDate_ = nullptr;
    QLineEdit* validityDate_ = nullptr;
    QLineEdit* driver_ = nullptr;
    QWidget* dueHolder_ = nullptr;
    QWidget* validityHolder_ = nullptr;
    QWidget* driverHolder_ = nullptr;
    std::array<QLineEdit*, 4> billing_{};
    std::array<QLineEdit*, 4> shipping_{};
    QPlainTextEdit* notes_ = nullptr;
    QPlainTextEdit* terms_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    std::vector<std::unique_ptr<LineWidgets>> lines_;
    QStandardItemModel* productModel_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* save_ = nullptr;
};

// Opens the editor over the window of `context`; completes when it closes.
QCoro::Task<void> showDocumentEditorSheet(QWidget* context, ProviderContainer& container,
                                          std::optional<CommercialDocumentRecord> document);

}  // namespace nelvo
