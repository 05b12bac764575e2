#pragma once

#include "core/state/provider.h"

#include <memory>

namespace nelvo {

class CustomerLocalStore;

// The customers of the device's database, built once per container.
extern const Provider<std::shared_ptr<CustomerLocalStore>> customerLocalStoreProvider;

}  // namespace nelvo
