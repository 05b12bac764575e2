#pragma once

#include "core/state/provider.h"

#include <memory>

namespace nelvo {

class BarcodeLocalStore;
class PosBarcodeRepository;

// The barcode rules, label templates and index look-ups of the device's database.
extern const Provider<std::shared_ptr<BarcodeLocalStore>> barcodeLocalStoreProvider;
// Built once per container from the sale data sources and repository, read and not watched.
extern const Provider<std::shared_ptr<PosBarcodeRepository>> posBarcodeRepositoryProvider;

}  // namespace nelvo
