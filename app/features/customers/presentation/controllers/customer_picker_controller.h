#pragma once

#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// What the customer picker loads: the whole customer of a chosen row, or a new one from the editor,
// one at a time. The customer either ends with goes to `chosen` while the controller lives.
class CustomerPickerController {
public:
    struct Ports {
        // The whole customer of `id`; none when it is gone.
        std::function<QCoro::Task<std::optional<PosCustomer>>(std::string id)> loadCustomer{};
        // The editor of a new customer; the saved one, or none.
        std::function<QCoro::Task<std::optional<PosCustomer>>()> createCustomer{};
        // The directory read again after a creation, saved or not, even once the picker is gone.
        std::function<void()> reloadDirectory{};
        std::function<void(std::exception_ptr)> reportError{};
    };

    CustomerPickerController(Ports ports, std::function<void(PosCustomer)> chosen);
    ~CustomerPickerController();
    CustomerPickerController(const CustomerPickerController&) = delete;
    CustomerPickerController& operator=(const CustomerPickerController&) = delete;

    // Reads the customer of `id`; ignored while another row's customer is being read.
    void choose(std::string id);
    void create();
    bool choosing() const;

    // What the loads still running hold of the controller (defined beside them).
    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace nelvo
