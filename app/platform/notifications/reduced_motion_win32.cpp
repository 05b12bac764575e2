/*
 * Asks Windows whether client-area animations are on and returns the opposite, or nullopt on
 * failure and on other systems.
 */
#include "platform/notifications/reduced_motion_win32.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace nelvo {

std::optional<bool> windowsAsksForReducedMotion() {
#ifdef _WIN32
    BOOL animate = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0)) {
        return std::nullopt;
    }
    return animate == FALSE;
#else
    return std::nullopt;
#endif
}

}  // namespace nelvo
