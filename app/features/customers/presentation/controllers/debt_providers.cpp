/*
 * Keeps an in-memory log of debt payments tied to the signed-in tenant and user, and reads the
 * customers of the active store. A change of owner runs build() again, which decides whether the
 * records held in the notifier are kept or cleared.
 */
#include "features/customers/presentation/controllers/debt_providers.h"

#include "features/sale/sale.h"

namespace nelvo {

const Provider<std::string> debtPaymentsOwnerProvider{
    "debtPaymentsOwnerProvider", [](Ref& ref) -> std::string {
        const auto session = ref.watch(signedInSessionProvider);
        if (!session) {
            return {};
        }
        const std::string tenant = session->tenant ? session->tenant->code : std::string();
        // The newline keeps the key non-empty even without a tenant, so such a session is not
        // taken for signed out.
        return tenant + '\n' + session->user.id;
    }};

std::vector<DebtPaymentRecord> DebtPaymentsNotifier::build() {
    const std::string owner = ref().watch(debtPaymentsOwnerProvider);
    // Signed out, the log waits for whoever signs in next.
    if (!owner.empty() && owner != owner_) {
        // Only a switch between two known owners clears. User A, signed out, then A again keeps
        // the records; A, signed out, then B drops them.
        if (!owner_.empty()) {
            records_.clear();
        }
        owner_ = owner;
    }
    return records_;
}

void DebtPaymentsNotifier::add(DebtPaymentRecord record) {
    records_.insert(records_.begin(), std::move(record));
    setState(records_);
}

void DebtPaymentsNotifier::remove(const std::string& id) {
    std::erase_if(records_, [&id](const DebtPaymentRecord& r) { return r.id == id; });
    setState(records_);
}

const NotifierProvider<DebtPaymentsNotifier> debtPaymentsProvider{"debtPaymentsProvider"};

const FutureProvider<std::vector<PosCustomer>> debtCustomersProvider{
    "debtCustomersProvider", [](Ref& ref) -> QCoro::Task<std::vector<PosCustomer>> {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (!storeId || storeId->empty()) {
            co_return std::vector<PosCustomer>{};
        }
        const auto repository = ref.watch(posRepositoryProvider);
        QCoro::Task<std::vector<PosCustomer>> reading = repository->customers(true, *storeId);
        co_return co_await std::move(reading);
    }};

}  // namespace nelvo
