/*
 * Plays the Windows default beep as the click for scans.
 */
#include "features/pos_core/data/services/pos_scan_sound_service.h"

#include <windows.h>

namespace nelvo {

PosScanSoundService::Click PosScanSoundService::systemClick() {
    return [] { MessageBeep(MB_OK); };
}

}  // namespace nelvo
