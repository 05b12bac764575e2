/*
 * Reads the preview's rotation and mirroring from text preferences and writes the rotation back.
 */
#include "features/sale/domain/scanner/camera_orientation_prefs.h"

#include "platform/preferences_store.h"

namespace nelvo {

CameraOrientation CameraOrientationPrefs::load(const PreferencesStore& store) {
    CameraOrientation orientation;
    if (const auto stored = store.getString(QString::fromLatin1(kRotationKey))) {
        bool ok = false;
        const qlonglong turns = stored->trimmed().toLongLong(&ok);
        // Keeping the low two bits wraps full turns: 5 reads as 1 and -1 as 3.
        orientation.rotationQuarterTurns = ok ? int(turns & 3) : 0;
    }
    if (const auto stored = store.getString(QString::fromLatin1(kMirroredKey))) {
        // Only lower-case "true" mirrors, spaces around it aside.
        orientation.isMirrored = stored->trimmed() == QLatin1String("true");
    }
    return orientation;
}

void CameraOrientationPrefs::saveRotationQuarterTurns(PreferencesStore& store, int quarterTurns) {
    store.setString(QString::fromLatin1(kRotationKey), QString::number(quarterTurns & 3));
}

}  // namespace nelvo
