#pragma once

#include "core/json/json.h"
#include "features/customers/data/customer_page_extras.h"
#include "features/customers/domain/customer_directory.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

struct CustomerPageMetrics {
    std::size_t count = 0;
    std::int64_t prepaidMinor = 0;
    std::int64_t debtMinor = 0;
    bool operator==(const CustomerPageMetrics&) const = default;
};

// The customers page's view of one directory value: each customer's lower-cased search text
// (name, code, reference, phone, e-mail and tax number joined by single blanks, so a query may
// run across two of them) built once, so a keystroke only scans one buffer.
class CustomerPageIndex {
public:
    static constexpr std::size_t kSuggestionLimit = 8;

    CustomerPageIndex() = default;
    // `extras` by customer id; one the map lacks has no limit and no tax number.
    CustomerPageIndex(std::shared_ptr<const CustomerDirectory> directory,
                      const CustomerPageExtras& extras = {});

    std::size_t size() const { return directory_ ? directory_->size() : 0; }
    const CustomerDirectoryEntry& at(std::uint32_t position) const { return directory_->at(position); }
    const CustomerPageExtra& extra(std::uint32_t position) const { return extras_.at(position); }
    const std::shared_ptr<const CustomerDirectory>& directory() const { return directory_; }

    // Positions whose search text holds the trimmed, lower-cased query, in directory order; all of
    // them for a blank query.
    std::vector<std::uint32_t> match(const QString& query) const;
    CustomerPageMetrics metrics(const std::vector<std::uint32_t>& positions) const;
    // What the search field offers for `fieldText`: every recent search when it is blank; else the
    // recent searches holding it, then each customer's trimmed name, phone and code that hold it,
    // in directory order, no text twice, at most 8.
    QStringList suggestions(const QString& fieldText, const QStringList& recent) const;
    // The same with `matched`, what match(fieldText) gave, so a keystroke scans the texts once for
    // its list and its suggestions.
    QStringList suggestions(const QString& fieldText, const QStringList& recent,
                            const std::vector<std::uint32_t>& matched) const;

private:
    // Where a customer's lower-cased name, phone and code lie in `texts_`, in the order the
    // suggestions offer them.
    struct OfferedFields {
        std::uint32_t begin[3];
        std::uint32_t end[3];
    };

    std::shared_ptr<const CustomerDirectory> directory_;
    std::vector<OfferedFields> offered_;
    std::vector<CustomerPageExtra> extras_;
    // Each customer's two balances side by side, so summing a search's thousands of customers
    // reads one small array rather than every entry.
    std::vector<std::array<std::int64_t, 2>> balances_;
    std::string texts_;
    std::vector<std::uint32_t> starts_;
};

// "-" or the non-empty "name", "phone", "email" and "address" of a contact map, joined by " • ".
QString customerContactSummary(const Json& contact);

}  // namespace nelvo
