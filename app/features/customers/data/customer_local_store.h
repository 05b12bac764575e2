#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/tables/pos_customer_entries.h"
#include "features/customers/domain/customer_directory.h"
#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The store's customers as the device keeps them: the lists the picker and the customer pages
// read, and the writes of a refresh, a delta pull and a saved customer. Every write is one job of
// the database's serialized write queue; a replace is one transaction.
class CustomerLocalStore {
public:
    explicit CustomerLocalStore(std::shared_ptr<AppDatabase> database,
                                const Clock& clock = SystemClock::shared());

    const std::shared_ptr<AppDatabase>& database() const { return database_; }

    // By name; inactive ones only when includeInactive.
    QCoro::Task<std::vector<PosCustomer>> readCustomers(bool includeInactive, std::string storeId);
    // The same list as the picker shows and searches it: only the columns it needs, no stored
    // payload decoded.
    QCoro::Task<std::shared_ptr<const CustomerDirectory>> readCustomerDirectory(bool includeInactive,
                                                                                std::string storeId);
    QCoro::Task<std::optional<PosCustomer>> readCustomer(std::string id);

    // Replaces the store's customers in one transaction; incoming ids are cleared wherever they lie
    // and the last of repeated ids wins.
    QCoro::Task<void> replaceCustomers(std::vector<PosCustomer> customers, std::string storeId);
    // Insert-or-update writes of a delta pull; an empty list writes nothing.
    QCoro::Task<void> upsertCustomersDelta(std::vector<PosCustomer> customers);
    // The customer row replaced by the one built from `customer`, marked synced now.
    QCoro::Task<void> upsertCustomer(PosCustomer customer);

    // Row mapping, shared by every reader and writer of the customer table.
    static PosCustomer customerFromRow(const db::PosCustomerEntry& row);
    db::PosCustomerEntriesCompanion customerToCompanion(const PosCustomer& customer) const;

private:
    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
};

}  // namespace nelvo
