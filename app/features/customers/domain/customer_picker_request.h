#pragma once

#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

// What the customer picker is opened with; it answers the chosen customer, or none.
struct CustomerPickerRequest {
    std::optional<std::string> storeId{};
    std::optional<std::string> branchId{};
    std::optional<PosCustomer> current{};
    bool canCreateCustomers = false;
};
using CustomerPicker = std::function<QCoro::Task<std::optional<PosCustomer>>(CustomerPickerRequest)>;

}  // namespace nelvo
