#pragma once

#include "core/format/format_context.h"
#include "core/state/provider.h"

#include <functional>

class QObject;

namespace nelvo {

class ProviderContainer;

// What every signed-in screen formats with: the active store's currency, country and clock and the
// language of the screens (numbers, dates and catalogue names in it). Recomputed when the store,
// its configuration, the session's branch or the language changes; equal values notify nobody.
extern const Provider<FormatContext> formatContextProvider;

// The format of a screen: the container's; without a live container (a widget shown on its own),
// the language of the widget's localisation scope and no store.
FormatContext screenFormat(const QObject* context, ProviderContainer* container);

// Calls `apply` with the current format at once and again after every change, for as long as
// `owner` lives. The one way a screen gets its format.
void followFormat(ProviderContainer& container, QObject* owner,
                  std::function<void(const FormatContext&)> apply);

}  // namespace nelvo
