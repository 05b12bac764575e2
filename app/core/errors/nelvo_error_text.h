#pragma once

#include "core/errors/error_texts.h"

#include <QString>

#include <exception>
#include <optional>

namespace nelvo {

// Turns any error into one sentence for a screen. REST errors are worded by their status (the
// service's own message is not shown this way); other errors by what their text says; a plain
// short message of the system's own passes through; stack traces, type names, long dumps and
// database messages never reach the user.
class NelvoErrorText {
public:
    // With the texts of the language of the context's localisation scope.
    static QString of(const QObject* context, const std::exception_ptr& error);
    static QString forL10n(const ErrorTexts& texts, const std::exception_ptr& error);
    // An error known only by its text.
    static QString forText(const ErrorTexts& texts, const QString& errorText);
    static QString forStatus(const ErrorTexts& texts, std::optional<int> status);

    static bool looksLikeTechnicalDump(const QString& text);
};

}  // namespace nelvo
