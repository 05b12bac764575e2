#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class PosRepository;
class ProviderContainer;

enum class DebtChangeRefusal {
    // The customer's changes could not be pulled (or the customer is gone), so the debt on this
    // device may be older than the service's.
    balanceNotCurrent,
    // A sale naming the customer is still waiting to be sent: its debt is not at the service yet.
    unsentSale,
};

// A payment or write-off that was not sent because the debt it would overwrite is not known to
// be current.
class DebtChangeRefused final : public std::exception {
public:
    explicit DebtChangeRefused(DebtChangeRefusal reason) : reason_(reason) {}
    DebtChangeRefusal reason() const { return reason_; }
    const char* what() const noexcept override;

private:
    DebtChangeRefusal reason_;
};

struct DebtChangePorts {
    // Sends this till's unsent sales; may fail.
    std::function<QCoro::Task<void>()> pushPendingSales;
    std::function<QCoro::Task<bool>(std::string customerId)> hasUnsentSaleFor;
    // Pulls the changes since the last pull; false (or a failure) when none arrived.
    std::function<QCoro::Task<bool>()> pullChanges;
    std::function<QCoro::Task<std::optional<PosCustomer>>(std::string customerId)> readCustomer;
    std::function<QCoro::Task<PosCustomer>(std::string customerId, Json record)> saveCustomer;
};

// The sale data's operations for the session `currentSession` gives at each call.
DebtChangePorts debtChangePorts(std::shared_ptr<PosRepository> repository,
                                std::function<std::optional<AppSession>()> currentSession);
DebtChangePorts debtChangePorts(ProviderContainer& container);

// Changes a customer's debt by re-sending the whole customer. The debt is first made current:
// the till's unsent sales are pushed and the customer's changes pulled, and the change is worked
// out from the row read again afterwards, never from the copy a screen showed (a credit sale made
// since would be overwritten). It refuses, sending nothing, while either cannot be trusted.
class DebtChangeFlow {
public:
    explicit DebtChangeFlow(DebtChangePorts ports) : ports_(std::move(ports)) {}

    // The saved customer, and the customer the amount was taken from.
    struct Outcome {
        PosCustomer saved;
        PosCustomer before;
    };
    QCoro::Task<Outcome> recordPayment(PosCustomer shown, std::string storeId,
                                       std::optional<std::string> branchId, std::int64_t amountMinor);
    QCoro::Task<Outcome> writeOff(PosCustomer shown, std::string storeId,
                                  std::optional<std::string> branchId);

private:
    QCoro::Task<PosCustomer> current(std::string customerId);

    DebtChangePorts ports_;
};

// How a change ended, for a screen to report: done, refused (nothing was sent) or failed.
struct DebtChangeResult {
    bool done = false;
    std::optional<DebtChangeRefusal> refusal{};
    std::exception_ptr failure{};
};
// Awaits `change` and sorts its end into a result; never throws.
QCoro::Task<DebtChangeResult> debtChangeResult(QCoro::Task<DebtChangeFlow::Outcome> change);

}  // namespace nelvo
