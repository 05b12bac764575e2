#pragma once

// The state container: providers, families, notifiers, asynchronous values and the container.
// See docs/state.md.
#include "core/state/async_notifier.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/provider_observer.h"
#include "core/state/stream_provider.h"
