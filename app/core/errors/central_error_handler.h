#pragma once

#include "core/errors/nelvo_exception_handler.h"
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
        }
    };
}

}  // namespace nelvo
