/*
 * Picks the customers whose name, code, phone, email or reference code contains the search text,
 * ignoring case and outer spaces; a blank search keeps everyone, in the given order. The result
 * points into the given vector and is valid only while that vector lives unchanged.
 */
#include "features/pos_core/presentation/controllers/customer_picker_filter.h"

#include <QString>

namespace nelvo {

std::vector<const PosCustomer*> customersMatching(const std::vector<PosCustomer>& customers,
                                                  const std::string& searchText) {
    const QString query = QString::fromStdString(searchText).trimmed().toLower();
    std::vector<const PosCustomer*> matching;
    for (const PosCustomer& customer : customers) {
        if (!query.isEmpty()) {
            // The fields are joined by spaces, so a search may span two neighbours: "ann c12"
            // finds name "Ann" with code "C12".
            const QString haystack =
                QString::fromStdString(customer.name + ' ' + customer.customerCode + ' ' +
                                       customer.phone.value_or("") + ' ' + customer.email.value_or("") + ' ' +
                                       customer.referenceCode.value_or(""))
                    .toLower();
            if (!haystack.contains(query)) {
                continue;
            }
        }
        matching.push_back(&customer);
    }
    return matching;
}

}  // namespace nelvo
