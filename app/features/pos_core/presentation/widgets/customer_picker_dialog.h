#pragma once

#include "core/format/format_context.h"
#include "core/state/async_value.h"
#include "features/pos_core/domain/pos_customer.h"
#include "features/pos_core/presentation/controllers/pos_cart_actions.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace nelvo {

class ProviderContainer;

// The store's customers with a search over them; choosing a row closes the dialog with that
// customer. It changes no cart: the caller assigns what it returns.
class CustomerPickerDialog : public QDialog {
    Q_OBJECT
public:
    CustomerPickerDialog(ProviderContainer& container, CustomerPickerRequest request, FormatContext format,
                         QWidget* parent = nullptr);

    const std::optional<PosCustomer>& chosen() const { return chosen_; }
    // The row at `index` of the list as shown, chosen as a tap would.
    void chooseRow(int index);

private:
    void refresh();

    CustomerPickerRequest request_;
    FormatContext format_;
    AsyncValue<std::vector<PosCustomer>> directory_ = AsyncValue<std::vector<PosCustomer>>::loading();
    std::vector<PosCustomer> shown_;
    std::optional<PosCustomer> chosen_;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
};

// Opens the picker over `host` and waits for its answer.
CustomerPicker customerPickerOver(QWidget* host, ProviderContainer& container, FormatContext format = {});

}  // namespace nelvo
