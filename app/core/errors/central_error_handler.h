#pragma once

#include "core/errors/nelvo_exception_handler.h"
#include "core/logging/nelvo_logger.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"

#include <exception>
#include <functional>

namespace nelvo {

// Screens hand the errors of their asynchronous actions to the one application handler; a screen
// built without a container, or an error arriving while the application closes, has nobody to tell.
inline std::function<void(std::exception_ptr)> centralErrorHandler(ProviderContainer* container) {
    return [container](std::exception_ptr error) {
        if (!container) {
            return;
        }
        try {
            container->read(nelvoExceptionHandlerProvider)->handle(error);
        } catch (...) {
            // The handler itself failed (the container closing under it): the error stays in the log.
            static const NelvoLogger logger("CentralErrorHandler");
            logger.warning("central_error_handler.failed", nullptr, errorText(std::current_exception()));
        }
    };
}

}  // namespace nelvo
