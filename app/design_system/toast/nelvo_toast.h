#pragma once

#include <QString>

class QObject;

namespace nelvo {

// The one-line way for a screen to confirm an action or report a failure: the message under the
// standard title in the language of the context's localisation scope (the screen's widget),
// handed to the installed ToastSink. Nothing shows (and nothing fails) when no sink is installed,
// no notification queue is attached or the user switched the type off.
struct NelvoToast {
    // "Success", normal priority, the default display time, no action.
    static void success(const QObject* context, const QString& message);
    // "Error", high priority, no action.
    static void error(const QObject* context, const QString& message);
};

}  // namespace nelvo
