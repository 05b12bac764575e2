#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// What the customer picker shows and searches of one customer.
struct CustomerDirectoryEntry {
    std::string id{};
    std::string name{};
    std::string customerCode{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::optional<std::string> referenceCode{};
    std::int64_t prepaidBalanceMinor = 0;
    std::int64_t debtBalanceMinor = 0;
    bool operator==(const CustomerDirectoryEntry&) const = default;
};

// The lower-case text a customer is found by: name, code, phone, e-mail and reference joined by
// single blanks (a missing one counts as empty). Billing and shipping contacts are not in it.
std::string customerSearchText(std::string_view name, std::string_view customerCode, std::string_view phone,
                               std::string_view email, std::string_view referenceCode);
// The search text typed, trimmed and in lower case.
std::string customerSearchNeedle(const QString& searchText);

// A store's customers in list order with their search texts in one buffer, so a keystroke scans
// memory and decodes nothing.
class CustomerDirectory {
public:
    CustomerDirectory() = default;
    explicit CustomerDirectory(std::vector<CustomerDirectoryEntry> entries);

    std::size_t size() const { return entries_.size(); }
    const CustomerDirectoryEntry& at(std::uint32_t position) const { return entries_.at(position); }
    // Positions of the customers whose search text holds the trimmed, lower-cased `searchText`, in
    // list order; every position for a blank text.
    std::vector<std::uint32_t> match(const QString& searchText) const;

private:
    std::vector<CustomerDirectoryEntry> entries_;
    // Each customer's search text followed by "\n", so no match runs from one into the next.
    std::string texts_;
    std::vector<std::uint32_t> starts_;
};

}  // namespace nelvo
