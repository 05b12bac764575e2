/*
 * Changes a debt in a fixed order: push pending sales, check for one left behind, pull changes,
 * read the customer again, then save the record built from that row. `DebtChangeFlow` holds this
 * order and reaches the repository through ports, which the two `debtChangePorts` overloads fill.
 * A refusal travels as an exception thrown before any save, and `debtChangeResult` finally turns
 * each way of ending into a plain value.
 */
#include "features/customers/presentation/controllers/debt_change_flow.h"

#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "features/customers/domain/debt_rules.h"
#include "features/sale/sale.h"

namespace nelvo {

const char* DebtChangeRefused::what() const noexcept {
    return reason_ == DebtChangeRefusal::unsentSale ? "a sale to the customer is not sent yet"
                                                    : "the customer's balance could not be made current";
}

namespace {

using SessionSource = std::function<std::optional<AppSession>()>;

// Returns quietly without a session or store, since a missed push is no refusal in itself: the
// check for unsent sales follows in any case.
QCoro::Task<void> pushPendingSales(std::shared_ptr<PosRepository> repository, SessionSource currentSession) {
    const auto session = currentSession();
    if (!session || !session->store) {
        co_return;
    }
    const std::optional<std::string> tenant =
        session->tenant ? std::optional<std::string>(session->tenant->code) : std::nullopt;
    QCoro::Task<std::int64_t> pushing = repository->syncPendingSales(tenant, session->store->id);
    co_await std::move(pushing);
}

// Looks through the pending sales until one names the customer. Sales without a customer are
// passed over, so an anonymous sale still waiting does not block a debt change.
QCoro::Task<bool> hasUnsentSaleFor(std::shared_ptr<PosRepository> repository, SessionSource currentSession,
                                   std::string customerId) {
    const auto session = currentSession();
    const std::optional<std::string> store =
        session && session->store ? std::optional<std::string>(session->store->id) : std::nullopt;
    QCoro::Task<std::vector<PosSaleRecord>> reading = repository->sales()->pendingSales(store);
    const std::vector<PosSaleRecord> pending = co_await std::move(reading);
    for (const PosSaleRecord& sale : pending) {
        if (sale.customerId && *sale.customerId == customerId) {
            co_return true;
        }
    }
    co_return false;
}

// Unlike the push, a missing session or store counts as failure here: false makes `current`
// refuse, because nothing shows that the local row is up to date.
QCoro::Task<bool> pullChanges(std::shared_ptr<PosRepository> repository, SessionSource currentSession) {
    const auto session = currentSession();
    if (!session || !session->store || session->store->id.empty()) {
        co_return false;
    }
    QCoro::Task<bool> pulling = repository->syncCatalogDelta(*session, session->store->id);
    co_return co_await std::move(pulling);
}

}  // namespace

// The lambdas share ownership of the repository and pass copies of it and of the session source
// into the coroutines, so a running operation does not depend on the ports object.
DebtChangePorts debtChangePorts(std::shared_ptr<PosRepository> repository,
                                std::function<std::optional<AppSession>()> currentSession) {
    DebtChangePorts ports;
    ports.pushPendingSales = [repository, currentSession] {
        return pushPendingSales(repository, currentSession);
    };
    ports.hasUnsentSaleFor = [repository, currentSession](std::string customerId) {
        return hasUnsentSaleFor(repository, currentSession, std::move(customerId));
    };
    ports.pullChanges = [repository, currentSession] { return pullChanges(repository, currentSession); };
    ports.readCustomer = [repository](std::string customerId) {
        return repository->customer(std::move(customerId));
    };
    ports.saveCustomer = [repository](std::string customerId, Json record) {
        return repository->saveCustomer(std::move(customerId), std::move(record));
    };
    return ports;
}

// The session lambda captures the container by reference, so the container must outlive the ports
// and the operations started from them.
DebtChangePorts debtChangePorts(ProviderContainer& container) {
    // The container's values are read at each call, not when the sheet opened.
    return debtChangePorts(container.read(posRepositoryProvider),
                           [&container] { return container.read(signedInSessionProvider); });
}

// Both changes go through here before building a record. Push and pull failures are logged and
// handled, while an exception from the pending check or the customer read goes straight to the
// caller. The flow must outlive the returned task, which reads `ports_` again after each
// suspension.
QCoro::Task<PosCustomer> DebtChangeFlow::current(std::string customerId) {
    try {
        QCoro::Task<void> pushing = ports_.pushPendingSales();
        co_await std::move(pushing);
    } catch (const std::exception& error) {
        // Only a sale of this customer left behind matters; that is checked next.
        NelvoLogger("DebtChangeFlow").warning("debt_change_push_failed", {{"error", error.what()}});
    }
    // Checked after the push, so a sale that has just been sent no longer counts, and before the
    // pull, so a refusal here saves that request.
    QCoro::Task<bool> checking = ports_.hasUnsentSaleFor(customerId);
    if (co_await std::move(checking)) {
        throw DebtChangeRefused(DebtChangeRefusal::unsentSale);
    }
    // Stays false when the pull throws, so a logged failure and a plain false end in the same
    // refusal below.
    bool pulled = false;
    try {
        QCoro::Task<bool> pulling = ports_.pullChanges();
        pulled = co_await std::move(pulling);
    } catch (const std::exception& error) {
        NelvoLogger("DebtChangeFlow").warning("debt_change_pull_failed", {{"error", error.what()}});
    }
    if (!pulled) {
        throw DebtChangeRefused(DebtChangeRefusal::balanceNotCurrent);
    }
    // Read after the pull so that the row includes what it brought. A customer missing by now is
    // refused like a stale one.
    QCoro::Task<std::optional<PosCustomer>> reading = ports_.readCustomer(customerId);
    std::optional<PosCustomer> customer = co_await std::move(reading);
    if (!customer) {
        throw DebtChangeRefused(DebtChangeRefusal::balanceNotCurrent);
    }
    co_return std::move(*customer);
}

QCoro::Task<DebtChangeFlow::Outcome> DebtChangeFlow::recordPayment(PosCustomer shown, std::string storeId,
                                                                   std::optional<std::string> branchId,
                                                                   std::int64_t amountMinor) {
    // Of `shown`, just the id is used. If the screen showed a debt of 500 and the row read again
    // holds 800, a payment of 200 is worked out from 800.
    QCoro::Task<PosCustomer> refreshing = current(shown.id);
    PosCustomer before = co_await std::move(refreshing);
    const std::int64_t debt = debtBalanceAfterPayment(before.debtBalanceMinor, amountMinor);
    Json record = debtChangeRecord(before, storeId, branchId, DebtChangeKind::payment, debt);
    QCoro::Task<PosCustomer> saving = ports_.saveCustomer(before.id, std::move(record));
    PosCustomer saved = co_await std::move(saving);
    // `before` is moved last, once the record and the save have taken what they need from it.
    co_return Outcome{std::move(saved), std::move(before)};
}

QCoro::Task<DebtChangeFlow::Outcome> DebtChangeFlow::writeOff(PosCustomer shown, std::string storeId,
                                                              std::optional<std::string> branchId) {
    QCoro::Task<PosCustomer> refreshing = current(shown.id);
    PosCustomer before = co_await std::move(refreshing);
    // No balance is passed, unlike for a payment: the kind tells `debtChangeRecord` what to do
    // with the debt of the refreshed row.
    Json record = debtChangeRecord(before, storeId, branchId, DebtChangeKind::writeOff);
    QCoro::Task<PosCustomer> saving = ports_.saveCustomer(before.id, std::move(record));
    PosCustomer saved = co_await std::move(saving);
    co_return Outcome{std::move(saved), std::move(before)};
}

// Sets exactly one of the three members. The refusal must be caught ahead of the catch-all, which
// would otherwise report it as a failure.
QCoro::Task<DebtChangeResult> debtChangeResult(QCoro::Task<DebtChangeFlow::Outcome> change) {
    DebtChangeResult result;
    try {
        co_await std::move(change);
        result.done = true;
    } catch (const DebtChangeRefused& refused) {
        result.refusal = refused.reason();
    } catch (...) {
        result.failure = std::current_exception();
    }
    co_return result;
}

}  // namespace nelvo
