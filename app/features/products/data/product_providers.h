#pragma once

#include "core/state/provider.h"

#include <memory>

namespace nelvo {

class CatalogueLocalStore;

// The catalogue of the device's database, built once per container.
extern const Provider<std::shared_ptr<CatalogueLocalStore>> catalogueLocalStoreProvider;

}  // namespace nelvo
