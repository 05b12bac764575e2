#pragma once

#include "core/json/json.h"

#include <QCoroTask>

#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// Saves a supplier the editor made or changed, through the repository, and the suppliers lists
// read again. Its task keeps its own copies: the sheet holds the lambda that starts it, and a sheet
// closed while the save is on its way takes the lambda's captures with it.
QCoro::Task<void> saveSupplierAndRefreshLists(ProviderContainer* container,
                                              std::optional<std::string> supplierId, Json body);

}  // namespace nelvo
