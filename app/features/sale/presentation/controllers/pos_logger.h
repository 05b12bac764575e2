#pragma once

#include "core/logging/nelvo_logger.h"

namespace nelvo {

// The sale screens' logger: where they note a failure they fall back from instead of showing it.
const NelvoLogger& posLogger();

}  // namespace nelvo
