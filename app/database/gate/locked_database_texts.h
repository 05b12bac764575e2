/*
 * Holds the English wording of the locked-database screens as default member values, so a
 * default-constructed object is complete and a caller can replace single texts while the rest keep
 * their defaults.
 */
#pragma once

#include <QString>

namespace nelvo {

// The texts of the locked-database screens.
struct LockedDatabaseTexts {
    QString title = QStringLiteral("This device's data key is missing");
    // The adjacent literals are joined into one string at compile time, so each piece must keep
    // its trailing space or two words run together.
    QString body = QStringLiteral(
        "The POS data on this device is encrypted, and the key that unlocks it is no longer on this device. "
        "This can "
        "happen after a system reset, a change of Windows user, or restoring the app from a backup. Sales "
        "made on "
        "this device that were not synced cannot be read.");
    QString keepFile =
        QStringLiteral("The locked data file is kept on this device. Nothing has been deleted.");
    QString resetFailed =
        QStringLiteral("This device could not be reset. Close the app and try again, or contact support.");
    QString contactSupport = QStringLiteral("Contact support");
    QString reset = QStringLiteral("Reset this device");
    QString resetTitle = QStringLiteral("Reset this device?");
    // Describes what follows EncryptionLockedDatabaseSource::quarantineLockedDatabase(); a change
    // to how the file is kept must be reflected here.
    QString resetBody = QStringLiteral(
        "The locked file is moved aside and kept. The POS starts with an empty database and downloads your "
        "products, "
        "customers and synced sales again after you sign in. Sales made on this device that were never "
        "synced will "
        "not be sent.");
    QString resetConfirm = QStringLiteral("I understand that unsynced sales on this device will not be sent");
    QString resetAction = QStringLiteral("Reset");
    QString supportTitle = QStringLiteral("Support report");
    // This promise covers the text made by buildLockedDatabaseReport(), so any line added to that
    // report has to keep to it.
    QString supportHint =
        QStringLiteral("Send this report to Nelvo support. It contains no passwords or keys.");
    QString copy = QStringLiteral("Copy");
    QString copied = QStringLiteral("Copied to clipboard");
    QString close = QStringLiteral("Close");
    QString cancel = QStringLiteral("Cancel");
};

}  // namespace nelvo
