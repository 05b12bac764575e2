#pragma once

#include "features/shell/shell.h"

#include <memory>

namespace nelvo {

class ProviderContainer;

// The global search's tax profiles: the store's loaded profiles (none while they load or when they
// could not be read), searched by "name code".
std::shared_ptr<GlobalSearchRecordSource> taxProfileSearchSource(ProviderContainer& container);

}  // namespace nelvo
