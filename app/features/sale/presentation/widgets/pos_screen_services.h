#pragma once

#include "core/format/format_context.h"

#include <QString>

#include <exception>
#include <functional>

namespace nelvo {

// What the sale screen's cart widgets report through besides the state container.
struct PosScreenServices {
    FormatContext format{};
    // Empty: the in-app warning notification.
    std::function<void(const QString& title, const QString& message)> showWarning{};
    // The central error handler of the screen; empty: the failure is only logged.
    std::function<void(std::exception_ptr)> reportError{};

    void warn(const QString& title, const QString& message) const;
};

class ProviderContainer;

// The services of a sale screen over a signed-in container: the central error handler, and the
// container's format as it is now (a screen that outlives a change follows formatContextProvider).
PosScreenServices posScreenServicesFor(ProviderContainer* container);

}  // namespace nelvo
