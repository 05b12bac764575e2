#pragma once

#include <QString>

#include <functional>

namespace nelvo {

// The sentences errors are shown with, in the user's language. The message catalogue fills them
// (errorTextsFrom of the catalogue); until a catalogue is installed, the English texts apply.
struct ErrorTexts {
    QString errorGeneral = QStringLiteral("An unexpected error occurred. Please try again.");
    QString errorTimeout =
        QStringLiteral("The connection timed out. Please check your network and try again.");
    QString errorServerError = QStringLiteral("Something went wrong on our end. Please try again later.");
    QString errorSessionExpired = QStringLiteral("Your session has expired. Please log in again.");
    QString errorPermissionDenied = QStringLiteral("You don't have permission to perform this action.");
    QString errorNotFound = QStringLiteral("The requested resource could not be found.");
    QString errorConflict = QStringLiteral("This item already exists or conflicts with existing data.");
    QString errorValidationFailed = QStringLiteral("Some fields have errors. Please review and try again.");
};

// The texts of the current language. The localisation layer installs its source once at start
// (a function that reads the current catalogue); without one the English texts are given.
ErrorTexts currentErrorTexts();
void setErrorTextsSource(std::function<ErrorTexts()> source);

}  // namespace nelvo
