#pragma once

namespace nelvo {

class PreferencesStore;

// The scanner preview's stored orientation, device-wide.
struct CameraOrientation {
    bool isMirrored = false;
    int rotationQuarterTurns = 0;
};

class CameraOrientationPrefs {
public:
    static constexpr const char* kRotationKey = "pos_camera_scanner_rotation_quarter_turns";
    static constexpr const char* kMirroredKey = "pos_camera_scanner_is_mirrored";

    // Any stored rotation reads as 0 to 3; a missing or unreadable one as 0.
    static CameraOrientation load(const PreferencesStore& store);
    static void saveRotationQuarterTurns(PreferencesStore& store, int quarterTurns);
};

}  // namespace nelvo
