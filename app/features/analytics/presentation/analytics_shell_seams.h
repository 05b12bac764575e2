#pragma once

#include "features/shell/shell.h"

#include <memory>

namespace nelvo {

class ProviderContainer;

// The global search's exchange rates: the loaded rates (none while they load or when they could
// not be read), searched by "base quote".
std::shared_ptr<GlobalSearchRecordSource> exchangeRateSearchSource(ProviderContainer& container);

}  // namespace nelvo
