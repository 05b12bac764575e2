#pragma once

#include "core/format/format_context.h"

namespace nelvo {

// Whether the shop trades under the Malawi Revenue Authority, whose relief and buyer TIN checks
// the checkout offers: a store in Malawi ("MW"), or, while its country is not known, one trading
// in kwacha. Codes match in any case.
bool underMalawiRevenueAuthority(const NelvoStoreScope& store);

}  // namespace nelvo
