#pragma once

#include "core/state/state.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/services/document_editor_payload.h"
#include "features/documents/presentation/controllers/document_editor_controller.h"

#include <QCoroTask>

#include <array>
#include <cstdint>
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
class DocumentEditorSheet final : public NelvoSheet {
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
    QWidget* headerRow() const { return header_; }
    // The holders of the header fields, in order (type, branch, customer, reference, title, dates,
    // driver).
    std::vector<QWidget*> headerFieldHolders() const;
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
    // Chooses the customer of `id` in the customer picker, as the user does.
    void pickCustomer(const std::string& id);
    // The billing and shipping fields (name, phone, email, address).
    const std::array<QLineEdit*, 4>& billingFields() const { return billing_; }
    const std::array<QLineEdit*, 4>& shippingFields() const { return shipping_; }
    // Chooses the product of `id` (none: the empty entry) on a line, as the user does.
    void pickLineProduct(int line, const std::optional<std::string>& id);

signals:
    // The party cards were filled from a chosen customer.
    void partiesFilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LineWidgets;
    void buildForm();
    QWidget* addLineCard(const DocumentEditorLine& line);
    void removeLine(QWidget* card);
    void renderState();
    void renderTypeFields();
    void fillPickers();
    void chooseCustomer(int index);
    QCoro::Task<void> fillPartiesFrom(DocumentEditorCustomer customer);
    void chooseLineProduct(LineWidgets& line, int index);
    void layoutHeaderFields();
    std::vector<DocumentEditorProduct> productList() const;

    ProviderContainer& container_;
    DocumentEditorController controller_;
    std::optional<CommercialDocumentRecord> document_;
    std::optional<std::string> refusedDocumentId_;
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
    std::uint64_t customerPick_ = 0;

    QStackedWidget* stack_ = nullptr;
    QLabel* stateText_ = nullptr;
    NelvoButton* retry_ = nullptr;
    QWidget* header_ = nullptr;
    // Each header field's holder with its width on a row of 480 pixels or more.
    std::vector<std::pair<QWidget*, int>> headerFields_;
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
