#pragma once

#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/customers/domain/debt_payment_record.h"
#include "features/customers/domain/pos_customer.h"

#include <string>
#include <vector>

namespace nelvo {

// Whose payments the log holds: the tenant code and user id of the signed-in session, empty while
// nobody is signed in.
extern const Provider<std::string> debtPaymentsOwnerProvider;

// The payments recorded while the application runs, newest first; never stored or sent. It
// survives leaving the debt page, a change of store or branch and a sign-out, but another user
// or tenant signing in empties it: it would list someone else's customers.
class DebtPaymentsNotifier final : public Notifier<std::vector<DebtPaymentRecord>> {
public:
    std::vector<DebtPaymentRecord> build() override;
    void add(DebtPaymentRecord record);
    // Drops every record with `id`; nothing else changes (the customer's debt stays as saved).
    void remove(const std::string& id);

private:
    std::string owner_;
    std::vector<DebtPaymentRecord> records_;
};

extern const NotifierProvider<DebtPaymentsNotifier> debtPaymentsProvider;

// The debt page's list: every customer of the active store from the local table, inactive ones
// included, by name; empty without an active store.
extern const FutureProvider<std::vector<PosCustomer>> debtCustomersProvider;

}  // namespace nelvo
