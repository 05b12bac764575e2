#pragma once

#include "core/format/format_context.h"
#include "core/json/json.h"
#include "design_system/controls/date_picker_range.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/customers/domain/pos_customer.h"
#include "features/customers/presentation/controllers/customer_editor_form.h"

#include <QCoroTask>
#include <QDate>

#include <exception>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace nelvo {

class FormattedNumberField;
class NelvoInputFrame;
class ProviderContainer;
class TextController;

// Creates or edits one customer: contacts, reference and tax number, the active flag, billing and
// shipping parties, credit and balances, the debt due date and notes. It builds the service's
// customer form and hands it to the caller's save action; it never stores anything itself.
// Accepted after a save.
class CustomerEditorSheet : public NelvoSheet {
    Q_OBJECT
public:
    // Completes when saved; fails with the error to show.
    using SaveAction = std::function<QCoro::Task<void>(Json payload, std::optional<std::string> customerId)>;
    using DatePicker = std::function<std::optional<QDate>(QWidget* parent, const DatePickerRequest& request)>;

    CustomerEditorSheet(std::string storeId, std::optional<std::string> branchId,
                        std::optional<PosCustomer> customer, SaveAction save,
                        std::function<void(std::exception_ptr)> handleError, FormatContext format,
                        QWidget* parent = nullptr);

    CustomerEditorFields fields() const;
    bool saving() const { return saving_; }
    // The calendar the due date button opens; the system's by default.
    void setDatePicker(DatePicker picker) { pickDate_ = std::move(picker); }

    void save();

private:
    QWidget* buildContactCard(const QString& title, const QString& copyLabel, const QString& prefix,
                              NelvoInputFrame** name, NelvoInputFrame** phone, NelvoInputFrame** email,
                              QPlainTextEdit** address);
    QWidget* buildBalanceCard();
    bool validate();
    void setSaving(bool saving);
    void renderDueDate();
    void setFields(const CustomerEditorFields& fields);

    std::string storeId_;
    std::optional<std::string> branchId_;
    std::optional<PosCustomer> customer_;
    SaveAction save_;
    std::function<void(std::exception_ptr)> handleError_;
    FormatContext format_;
    DatePicker pickDate_;
    bool saving_ = false;
    std::optional<DateTime> dueDate_;
    bool active_ = true;

    QPushButton* saveButton_ = nullptr;
    NelvoInputFrame* name_ = nullptr;
    NelvoInputFrame* phone_ = nullptr;
    NelvoInputFrame* email_ = nullptr;
    NelvoInputFrame* reference_ = nullptr;
    NelvoInputFrame* tin_ = nullptr;
    QPushButton* activeChip_ = nullptr;
    NelvoInputFrame* billingName_ = nullptr;
    NelvoInputFrame* billingPhone_ = nullptr;
    NelvoInputFrame* billingEmail_ = nullptr;
    QPlainTextEdit* billingAddress_ = nullptr;
    NelvoInputFrame* shippingName_ = nullptr;
    NelvoInputFrame* shippingPhone_ = nullptr;
    NelvoInputFrame* shippingEmail_ = nullptr;
    QPlainTextEdit* shippingAddress_ = nullptr;
    TextController* creditLimit_ = nullptr;
    TextController* prepaid_ = nullptr;
    TextController* openingDebt_ = nullptr;
    TextController* creditDays_ = nullptr;
    std::vector<FormattedNumberField*> numberFields_;
    QPushButton* dueDateButton_ = nullptr;
    QToolButton* clearDueDate_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
};

// Opens the editor as a bottom sheet over `context`'s window, in the container's format; true after
// a save. Save failures go to the application's error handler and leave the sheet open.
QCoro::Task<bool> showCustomerEditorSheet(QWidget* context, ProviderContainer& container, std::string storeId,
                                          std::optional<std::string> branchId,
                                          std::optional<PosCustomer> customer,
                                          CustomerEditorSheet::SaveAction save);

}  // namespace nelvo
