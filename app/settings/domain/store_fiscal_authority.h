#pragma once

#include "settings/domain/store_config_snapshot.h"

namespace nelvo {

// Whether the shop trades under the Malawi Revenue Authority, whose relief and buyer TIN checks
// the checkout offers: a store in Malawi ("MW"); with no country known yet, one trading in kwacha;
// with neither known, as before anything was read. Codes match in any case.
bool underMalawiRevenueAuthority(const StoreConfigSnapshot& config);

}  // namespace nelvo
