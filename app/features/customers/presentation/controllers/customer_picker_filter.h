#pragma once

#include "features/customers/domain/pos_customer.h"

#include <string>
#include <vector>

namespace nelvo {

// The customers the picker lists for a search text, in the directory's order: all of them for a
// blank text; otherwise those whose name, code, phone, e-mail or reference holds the trimmed text,
// ignoring case.
std::vector<const PosCustomer*> customersMatching(const std::vector<PosCustomer>& customers,
                                                  const std::string& searchText);

}  // namespace nelvo
