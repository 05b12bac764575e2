#pragma once

#include "core/format/format_context.h"
#include "core/state/async_value.h"
#include "features/customers/domain/customer_directory.h"
#include "features/customers/domain/customer_picker_request.h"
#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>
#include <QDialog>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace nelvo {

class CustomerPickerController;
class CustomerPickerListModel;
class ProviderContainer;

// What the picker reaches beyond its list.
struct CustomerPickerServices {
    // The whole customer of a chosen row, from the local store; none when it is gone.
    std::function<QCoro::Task<std::optional<PosCustomer>>(std::string id)> loadCustomer{};
    // The editor of a new customer over `over`; the saved customer, or none when none was saved.
    std::function<QCoro::Task<std::optional<PosCustomer>>(QWidget* over, CustomerPickerRequest request)>
        createCustomer{};
    // The directory read again after a creation, saved or not.
    std::function<void()> reloadDirectory{};
    std::function<void(std::exception_ptr)> reportError{};
};

// The store's customers with a search over them; choosing a row closes the dialog with that
// customer. It changes no cart: the caller assigns what it returns.
class CustomerPickerDialog : public QDialog {
    Q_OBJECT
public:
    // Balances are shown in the container's format.
    CustomerPickerDialog(ProviderContainer& container, CustomerPickerRequest request,
                         CustomerPickerServices services, QWidget* parent = nullptr);
    ~CustomerPickerDialog() override;

    const std::optional<PosCustomer>& chosen() const { return chosen_; }
    // The row at `index` of the list as shown, chosen as a tap would.
    void chooseRow(int index);
    // "New customer": the editor, then this dialog closes with the saved customer.
    void createCustomer();
    const CustomerPickerListModel& model() const { return *model_; }

private:
    void showDirectory(const AsyncValue<std::shared_ptr<const CustomerDirectory>>& directory);
    void renderStatus();

    CustomerPickerRequest request_;
    CustomerPickerServices services_;
    CustomerPickerListModel* model_ = nullptr;
    AsyncValue<std::shared_ptr<const CustomerDirectory>> directory_ =
        AsyncValue<std::shared_ptr<const CustomerDirectory>>::loading();
    std::optional<PosCustomer> chosen_;
    std::unique_ptr<CustomerPickerController> controller_;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* status_ = nullptr;
};

// The picker's services on the application's repository and customer editor.
CustomerPickerServices customerPickerServices(ProviderContainer& container);

// Opens the picker over `host` and waits for its answer.
CustomerPicker customerPickerOver(QWidget* host, ProviderContainer& container);

}  // namespace nelvo
