#pragma once

#include <QString>

class QObject;

namespace nelvo {

class AppLocalizations;

// The sentences errors are shown with, in the user's language. A default ErrorTexts holds the
// English texts, for code that runs without a localisation scope.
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
    // The catalogue the texts came from: a failure worded as one of its English texts is shown in
    // the catalogue's language. None before a localisation scope exists.
    const AppLocalizations* catalogue = nullptr;
};

ErrorTexts errorTextsFrom(const AppLocalizations& localizations);
// The texts of the localisation scope nearest to `context` (the application's when null), or the
// English ones when no scope is installed.
ErrorTexts currentErrorTexts(const QObject* context = nullptr);

}  // namespace nelvo
