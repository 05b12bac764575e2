#pragma once

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace nelvo {

class AppDatabase;

// What the customers page shows of a customer beyond the directory's columns.
struct CustomerPageExtra {
    std::int64_t creditLimitMinor = 0;
    // Trimmed; none when blank.
    std::optional<std::string> tin{};
    bool operator==(const CustomerPageExtra&) const = default;
};
using CustomerPageExtras = std::unordered_map<std::string, CustomerPageExtra>;

// The credit limits and tax numbers of a store's customers by id, read in one query (the tax
// number from the stored payload, without decoding it).
QCoro::Task<CustomerPageExtras> readCustomerPageExtras(std::shared_ptr<AppDatabase> database,
                                                       std::string storeId);

using CustomerPageExtrasReader = std::function<QCoro::Task<CustomerPageExtras>(std::string storeId)>;

}  // namespace nelvo
