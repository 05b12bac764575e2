/*
 * Keeps customers in a local database table, with typed columns for the known fields and the
 * customer's whole JSON beside them. Writing goes through customerToCompanion(), which fills both;
 * reading goes through customerFromRow(), which lays the columns over the JSON. The directory read
 * skips the JSON and takes a few columns directly. A full replacement first clears the store's
 * rows, while the upserts leave other rows alone.
 */
#include "features/customers/data/customer_local_store.h"

#include "core/json/json_local_read.h"
#include "core/value/last_of_each_id.h"
#include "core/value/mapped.h"
#include "database/core/stored_columns.h"
#include "database/schema/money_column.h"

#include <algorithm>

namespace nelvo {
namespace {

using db::PosCustomerEntry;

using db::textOrNull;
using db::timeOrNull;

// JSON object keys are always text here, so only the shape needs checking.
Json cleanedObject(const Json& value) {
    // A value of another shape, such as null, a list or a number, becomes an empty object, so the
    // caller can set and look up keys without checking again.
    return value.is_object() ? value : Json::object();
}

}  // namespace

CustomerLocalStore::CustomerLocalStore(std::shared_ptr<AppDatabase> database, const Clock& clock)
    : database_(std::move(database)), clock_(clock) {}

// The payload is the base and the columns are written over it, so a column wins where both hold a
// value. Keys that have no column keep what the payload says.
PosCustomer CustomerLocalStore::customerFromRow(const PosCustomerEntry& row) {
    // A stored payload of another shape counts as empty; text that is not JSON still fails.
    Json json = cleanedObject(json_local::storedValue(row.payloadJson, "payload_json"));
    // Testing with contains() first matters, since operator[] on a mutable Json would insert a
    // null entry for a missing key. Missing or malformed metadata ends up as an empty object.
    Json metadata = json.contains("metadata") ? cleanedObject(json["metadata"]) : Json::object();
    json["id"] = row.id;
    json["storeId"] = row.storeId;
    // An empty column is written as null and not skipped. If the payload still holds a branch and
    // the column has none, the customer has none.
    json["branchId"] = textOrNull(row.branchId);
    json["customerCode"] = row.customerCode;
    json["referenceCode"] = textOrNull(row.referenceCode);
    json["name"] = row.name;
    json["phone"] = textOrNull(row.phone);
    json["email"] = textOrNull(row.email);
    // Money columns hold decimal amounts, while the customer works in whole minor units, so each
    // balance is converted on the way in and back again in customerToCompanion().
    json["creditLimitMinor"] = db::moneyMinorFromColumn(row.creditLimit);
    json["prepaidBalanceMinor"] = db::moneyMinorFromColumn(row.prepaidBalance);
    json["debtBalanceMinor"] = db::moneyMinorFromColumn(row.debtBalance);
    json["netBalanceMinor"] = db::moneyMinorFromColumn(row.netBalance);
    json["currentBalanceMinor"] = db::moneyMinorFromColumn(row.currentBalance);
    json["creditDays"] = row.creditDays ? Json(*row.creditDays) : Json(nullptr);
    json["debtDueDate"] = timeOrNull(row.debtDueDate);
    json["isActive"] = row.isActive;
    json["notes"] = textOrNull(row.notes);
    json["preferredLocale"] = textOrNull(row.preferredLocale);
    json["preferredCurrency"] = textOrNull(row.preferredCurrency);
    json["metadata"] = std::move(metadata);
    return PosCustomer::fromJson(json);
}

// Returns the store's customers by name. The arguments are taken by value so that they live in the
// coroutine's frame while the read is pending, as the lambda refers to them.
QCoro::Task<std::vector<PosCustomer>> CustomerLocalStore::readCustomers(bool includeInactive,
                                                                        std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosCustomer> customers;
        database_->posCustomerEntries().selectEach(connection, db::eq(&PosCustomerEntry::storeId, storeId),
                                                   {db::asc(&PosCustomerEntry::name)}, {},
                                                   [&](PosCustomerEntry&& row) {
                                                       PosCustomer customer = customerFromRow(row);
                                                       // The activity filter runs after the row is decoded,
                                                       // so inactive customers cost a JSON parse as well,
                                                       // and an unreadable payload in one of them fails the
                                                       // whole read.
                                                       if (includeInactive || customer.isActive) {
                                                           customers.push_back(std::move(customer));
                                                       }
                                                   });
        return customers;
    });
}

// A lighter read for lists: it fetches eight columns, parses no JSON and leaves the activity
// filter to SQL.
QCoro::Task<std::shared_ptr<const CustomerDirectory>> CustomerLocalStore::readCustomerDirectory(
    bool includeInactive, std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // The columns are read below by position, so a change of order here has to be repeated
        // there. When ?2 is true the OR lets each row of the store through; when false only active
        // ones remain.
        SqlStatement statement = connection.prepare(
            "SELECT id, name, customer_code, phone, email, reference_code, prepaid_balance, debt_balance "
            "FROM pos_customer_entries WHERE store_id = ?1 AND (?2 OR is_active <> 0) ORDER BY name ASC");
        statement.bind(1, storeId);
        statement.bind(2, includeInactive);
        std::vector<CustomerDirectoryEntry> entries;
        const auto optionalText = [&statement](int column) {
            return db::optionalColumnText(statement, column);
        };
        while (statement.step()) {
            CustomerDirectoryEntry e;
            e.id = statement.columnText(0);
            e.name = statement.columnText(1);
            e.customerCode = statement.columnText(2);
            e.phone = optionalText(3);
            e.email = optionalText(4);
            e.referenceCode = optionalText(5);
            e.prepaidBalanceMinor = db::moneyMinorFromColumn(statement.columnDouble(6));
            e.debtBalanceMinor = db::moneyMinorFromColumn(statement.columnDouble(7));
            entries.push_back(std::move(e));
        }
        // The result is shared and constant, so several holders can use one directory without
        // copying its entries.
        return std::make_shared<const CustomerDirectory>(std::move(entries));
    });
}

// Looks up by id alone, so an inactive customer or one of another store is found too. Without a
// match the result is empty.
QCoro::Task<std::optional<PosCustomer>> CustomerLocalStore::readCustomer(std::string id) {
    co_return co_await database_->read([&](SqlConnection& connection) -> std::optional<PosCustomer> {
        std::optional<PosCustomer> found;
        database_->posCustomerEntries().selectEach(
            connection, db::eq(&PosCustomerEntry::id, id), {}, {},
            [&](PosCustomerEntry&& row) { found = customerFromRow(row); });
        return found;
    });
}

// The reverse of customerFromRow(). The full JSON is stored beside the columns so that fields
// without a column survive. The update time is the moment of this conversion, not a time from the
// customer, and the row is marked as synced.
db::PosCustomerEntriesCompanion CustomerLocalStore::customerToCompanion(const PosCustomer& c) const {
    return db::PosCustomerEntriesCompanion{
        .id = c.id,
        .storeId = c.storeId,
        .branchId = c.branchId,
        .customerCode = c.customerCode,
        .referenceCode = c.referenceCode,
        .name = c.name,
        .phone = c.phone,
        .email = c.email,
        .creditLimit = db::moneyColumnFromMinor(c.creditLimitMinor),
        .prepaidBalance = db::moneyColumnFromMinor(c.prepaidBalanceMinor),
        .debtBalance = db::moneyColumnFromMinor(c.debtBalanceMinor),
        .netBalance = db::moneyColumnFromMinor(c.netBalanceMinor),
        .currentBalance = db::moneyColumnFromMinor(c.currentBalanceMinor),
        .creditDays = c.creditDays ? std::optional<std::int64_t>(*c.creditDays) : std::nullopt,
        .debtDueDate = c.debtDueDate,
        .isActive = c.isActive,
        .notes = c.notes,
        .preferredLocale = c.preferredLocale,
        .preferredCurrency = c.preferredCurrency,
        .payloadJson = c.toJson().dump(),
        .updatedAt = DateTime::now(clock_),
        .syncStatus = std::string("synced"),
    };
}

QCoro::Task<void> CustomerLocalStore::replaceCustomers(std::vector<PosCustomer> customers,
                                                       std::string storeId) {
    // Of several customers with one id the last is kept, so ids A, B, A give two rows, with A from
    // its second entry. insertAll() below would otherwise receive the same id twice.
    customers = lastOfEachId(std::move(customers), [](const PosCustomer& c) { return c.id; });
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        const auto& table = database_->posCustomerEntries();
        // Removes the customers that are no longer in the list. An empty list therefore leaves the
        // store with none.
        table.deleteWhere(connection, db::eq(&PosCustomerEntry::storeId, storeId));
        std::vector<std::string> ids;
        std::vector<db::PosCustomerEntriesCompanion> rows;
        for (const auto& c : customers) {
            ids.push_back(c.id);
            rows.push_back(customerToCompanion(c));
        }
        // The first delete covers only this store, so a row with an incoming id may remain under
        // another store. It has to go before the insert. The ids are passed in slices, which
        // limits the length of each query.
        db::forEachIdSlice(ids, [&](const std::vector<std::string>& slice) {
            table.deleteWhere(connection, db::isIn(&PosCustomerEntry::id, slice));
        });
        // Each row carries the store id of its own customer; the parameter only decides which rows
        // are cleared first.
        table.insertAll(connection, rows);
    });
}

// Adds or updates the given customers and deletes nothing, so those not mentioned stay as they
// are.
QCoro::Task<void> CustomerLocalStore::upsertCustomersDelta(std::vector<PosCustomer> customers) {
    if (customers.empty()) {
        co_return;
    }
    // The rows are built before the write begins, so turning customers into JSON does not hold up
    // other writers. They live in the coroutine's frame, which keeps the captured reference valid
    // until the write is done.
    const auto rows = mapped(customers, [this](const PosCustomer& c) { return customerToCompanion(c); });
    co_await database_->serializedWrite([this, &rows](SqlConnection& connection) {
        database_->posCustomerEntries().upsertAll(connection, rows);
    });
}

// The single form of the delta: one row is inserted, or replaces the values of the one already
// there.
QCoro::Task<void> CustomerLocalStore::upsertCustomer(PosCustomer customer) {
    const db::PosCustomerEntriesCompanion row = customerToCompanion(customer);
    co_await database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posCustomerEntries().upsert(connection, row); });
}

}  // namespace nelvo
