#pragma once

#include "core/format/format_context.h"
#include "core/time/date_time.h"
#include "design_system/controls/date_picker_range.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/customers/domain/debt_payment_record.h"
#include "features/customers/domain/pos_customer.h"
#include "features/customers/presentation/controllers/debt_change_flow.h"

#include <QCoroTask>
#include <QDialog>

#include <exception>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace nelvo {

class FormattedNumberField;
class ProviderContainer;
class TextController;

// What the sheet reaches outside itself.
struct RecordPaymentServices {
    DebtChangePorts ports;
    // Adds a saved payment to the run's log.
    std::function<void(DebtPaymentRecord)> logPayment;
    std::function<void(std::exception_ptr)> handleError;
    // Shows a refusal's sentence.
    std::function<void(const QString&)> showRefusal;
    std::function<void(const QString&)> showSuccess;
    DateTime now;
    FormatContext format;
};
RecordPaymentServices recordPaymentServices(ProviderContainer& container, QWidget* context);

// Records a payment against a customer's debt: the amount, the method, the date and a note. The
// debt is brought up to date first (DebtChangeFlow), the whole customer is re-sent with the new
// debt and the payment goes into the run's log. Accepted after a save; a failure keeps every
// entry and the sheet open.
class RecordPaymentSheet final : public NelvoSheet {
    Q_OBJECT
public:
    using DatePicker = std::function<std::optional<QDate>(QWidget* parent, const DatePickerRequest& request)>;

    RecordPaymentSheet(PosCustomer customer, std::string storeId, std::optional<std::string> branchId,
                       RecordPaymentServices services, QWidget* parent = nullptr);

    // The debt shown (major units), the amount typed (0 when not a number) and what would remain.
    double currentDebt() const;
    double paymentAmount() const;
    double remainingDebt() const;
    const std::string& method() const { return method_; }
    void setMethod(const std::string& code);
    const DateTime& date() const { return date_; }
    bool saving() const { return saving_; }
    void setDatePicker(DatePicker picker) { pickDate_ = std::move(picker); }
    void pickDate();

    FormattedNumberField* amountField() const { return amountField_; }
    TextController* amountText() const { return amount_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QPushButton* saveButton() const { return saveButton_; }
    QLabel* remainingLabel() const { return remaining_; }
    QPushButton* dateButton() const { return dateButton_; }

    void save();

signals:
    // A save finished (saved or not); tests wait for it.
    void saveFinished(bool saved);

private:
    QCoro::Task<void> runSave(std::int64_t amountMinor);
    void setSaving(bool saving);
    void renderPreview();
    void renderMethods();
    void renderDate();

    PosCustomer customer_;
    std::string storeId_;
    std::optional<std::string> branchId_;
    RecordPaymentServices services_;
    DatePicker pickDate_;
    std::string method_ = "cash";
    DateTime date_;
    bool saving_ = false;

    TextController* amount_ = nullptr;
    FormattedNumberField* amountField_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* remaining_ = nullptr;
    QPushButton* dateButton_ = nullptr;
    std::vector<std::pair<std::string, QPushButton*>> methodChips_;
};

// Opens the sheet over `context`'s window; true after a recorded payment, false when dismissed.
QCoro::Task<bool> showRecordPaymentSheet(QWidget* context, ProviderContainer& container, PosCustomer customer,
                                         std::string storeId, std::optional<std::string> branchId);

// The question before a write-off: accepted to write off, rejected to keep the debt.
class WriteOffConfirmDialog final : public QDialog {
    Q_OBJECT
public:
    explicit WriteOffConfirmDialog(const QString& customerName, QWidget* parent = nullptr);
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The refusal's sentence in the screen's language.
QString debtChangeRefusalText(const QWidget* context, DebtChangeRefusal reason);

}  // namespace nelvo
