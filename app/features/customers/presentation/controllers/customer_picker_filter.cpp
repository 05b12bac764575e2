/*
 * Scans the customers in one pass, comparing a single prepared needle with the search text built
 * from each one's fields. The result points into the caller's vector, so that vector must outlive
 * it and stay unchanged.
 */
#include "features/customers/presentation/controllers/customer_picker_filter.h"

#include "features/customers/domain/customer_directory.h"

#include <QString>

namespace nelvo {

std::vector<const PosCustomer*> customersMatching(const std::vector<PosCustomer>& customers,
                                                  const std::string& searchText) {
    const std::string needle = customerSearchNeedle(QString::fromStdString(searchText));
    std::vector<const PosCustomer*> matching;
    for (const PosCustomer& customer : customers) {
        // An empty needle short-circuits here, so no search text is built and every customer is
        // kept.
        if (!needle.empty() &&
            customerSearchText(customer.name, customer.customerCode, customer.phone.value_or(""),
                               customer.email.value_or(""), customer.referenceCode.value_or(""))
                    .find(needle) == std::string::npos) {
            continue;
        }
        matching.push_back(&customer);
    }
    return matching;
}

}  // namespace nelvo
