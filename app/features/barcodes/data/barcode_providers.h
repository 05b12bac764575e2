#pragma once

#include "core/state/provider.h"

#include <memory>

namespace nelvo {

class PosBarcodeRepository;

// Built once per container from the sale data sources and repository, read and not watched.
extern const Provider<std::shared_ptr<PosBarcodeRepository>> posBarcodeRepositoryProvider;

}  // namespace nelvo
