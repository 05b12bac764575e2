#pragma once

#include "features/shell/shell.h"

namespace nelvo {

class ProviderContainer;

// The global search's supplier, purchase order and stock transfer lists: every record the device
// holds (the index providers), whatever the operations pages are filtered to.
GlobalSearchRecordSources operationsSearchSources(ProviderContainer& container);

}  // namespace nelvo
