/*
 * Runs the picker's two loads as detached coroutines that outlive the call that started them. The
 * controller owns the shared state, and a running load has just a weak reference to it, so
 * destroying the controller silences the result without having to stop the load. Both paths end in
 * `settle`, which hands over either the failure or the customer.
 */
#include "features/customers/presentation/controllers/customer_picker_controller.h"

#include <utility>

namespace nelvo {

struct CustomerPickerController::State {
    Ports ports;
    std::function<void(PosCustomer)> chosen;
    bool choosing = false;
};

namespace {

using Weak = std::weak_ptr<CustomerPickerController::State>;

// What a load ended with reaches the picker while it lives: its failure, or the customer to choose.
void settle(const std::shared_ptr<CustomerPickerController::State>& state,
            std::optional<PosCustomer> customer, std::exception_ptr failure) {
    // A failure wins over a customer; with neither, as when the customer is gone or the editor was
    // closed unsaved, nothing is called.
    if (failure) {
        if (state->ports.reportError) {
            state->ports.reportError(failure);
        }
        return;
    }
    if (customer && state->chosen) {
        state->chosen(std::move(*customer));
    }
}

QCoro::Task<> chooseLoaded(Weak weak, QCoro::Task<std::optional<PosCustomer>> loading) {
    std::optional<PosCustomer> customer;
    std::exception_ptr failure;
    try {
        customer = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (const auto state = weak.lock()) {
        // Cleared before `settle`, so a callback may call `choose` again at once. The locked
        // `state` keeps the callbacks alive even if one of them destroys the controller.
        state->choosing = false;
        settle(state, std::move(customer), failure);
    }
}

QCoro::Task<> chooseCreated(Weak weak, std::function<void()> reloadDirectory,
                            QCoro::Task<std::optional<PosCustomer>> creating) {
    std::optional<PosCustomer> saved;
    std::exception_ptr failure;
    try {
        saved = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    // This callback is a copy in the coroutine's own frame, not read from the state, so it needs
    // no living controller. It runs before `chosen`.
    if (reloadDirectory) {
        reloadDirectory();
    }
    if (const auto state = weak.lock()) {
        settle(state, std::move(saved), failure);
    }
}

}  // namespace

CustomerPickerController::CustomerPickerController(Ports ports, std::function<void(PosCustomer)> chosen)
    : state_(std::make_shared<State>(State{std::move(ports), std::move(chosen)})) {}

CustomerPickerController::~CustomerPickerController() = default;

bool CustomerPickerController::choosing() const {
    return state_->choosing;
}

void CustomerPickerController::choose(std::string id) {
    if (state_->choosing || !state_->ports.loadCustomer) {
        return;
    }
    // Set before the load starts: a QCoro task runs at once, and one that finishes without
    // suspending clears the flag inside the next call.
    state_->choosing = true;
    chooseLoaded(state_, state_->ports.loadCustomer(std::move(id)));
}

void CustomerPickerController::create() {
    if (!state_->ports.createCustomer) {
        return;
    }
    chooseCreated(state_, state_->ports.reloadDirectory, state_->ports.createCustomer());
}

}  // namespace nelvo
