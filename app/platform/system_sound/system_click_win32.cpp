/*
 * Plays the default Windows beep, which MessageBeep queues without waiting for it.
 */
#include "platform/system_sound/system_click.h"

#include <windows.h>

namespace nelvo {

bool playSystemClick() {
    return ::MessageBeep(MB_OK) != FALSE;
}

}  // namespace nelvo
